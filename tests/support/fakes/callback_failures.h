#pragma once
// Where the test dispatcher reports an exception that escaped a callback it ran. The fakes use
// no GoogleTest; the tests' main points this at a GoogleTest failure, so that such an exception
// fails the test that caused it. Empty (benchmarks, fuzz targets): the exception is only kept.

#include <functional>
#include <string>

namespace qor::test {

inline std::function<void(const std::string& what)> report_callback_failure;

}  // namespace qor::test
