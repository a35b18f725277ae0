// Feeds arbitrary bytes to the document reader, and what it reads back through the writer.
// Refusals are exceptions and are fine; a crash, a leak or undefined behaviour is a finding.

#include <cstddef>
#include <cstdint>
#include <exception>

#include <nlohmann/json.hpp>

#include "file_management/json/json_text.h"
#include "file_management/persisted_file.h"
#include "support/profiles/document_family.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool installed = (qor::test::install_document_family(), true);
    (void)installed;
    try {
        const auto j = nlohmann::json::parse(data, data + size);
        qor::persisted_file doc;
        from_json(j, doc);
        nlohmann::json out;
        to_json(out, doc);
        (void)qor::to_json_text(out);
    } catch (const std::exception&) {
    }
    return 0;
}
