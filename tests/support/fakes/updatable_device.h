#pragma once
// A device that takes firmware updates, for the tests of the firmware update: it speaks the
// upload protocol through whatever carries its requests (an in-memory connection, a loopback
// network device) and holds what it was sent.

#include <mutex>
#include <string>
#include <vector>

namespace qor::test {

// A device speaking the upload protocol: version under "IDS", power under "PWR", exclusive
// control under "CTRL", blocks under "PRG" (the resume query finds nothing to resume). It holds
// what it was sent and answers the version the test set.
struct updatable_device {
    std::mutex m;
    std::string version = "1.0.0";
    char power = '0';
    char control = '0';
    int power_refusals = 0;
    int power_requests = 0;
    int erases = 0;
    int blocks = 0;
    bool finished = false;

    std::vector<std::string> answer(const std::string& request) {
        std::lock_guard<std::mutex> lock(m);
        if (request == "IDS?") {
            return {"IDS" + version + ";"};
        }
        if (request == "PWR1") {
            ++power_requests;
            if (power_refusals > 0) {
                --power_refusals;
                return {"!PWR1;"};
            }
        }
        if (request.rfind("PWR", 0) == 0 && request.size() == 4 && request[3] != '?') {
            power = request[3];
        }
        if (request == "PWR?") {
            return {std::string("PWR") + power + ";"};
        }
        if (request == "CTRL1" || request == "CTRL0") {
            control = request[4];
        }
        if (request == "CTRL?") {
            return {std::string("CTRL") + control + ";"};
        }
        if (request == "PRGR0?") {
            return {"PRGR0;"};
        }
        if (request == "PRGS01") {
            ++erases;
        }
        if (request == "PRGS0?") {
            return {"PRGS01;"};
        }
        if (request.rfind("PRGB0", 0) == 0) {
            ++blocks;
        }
        if (request.rfind("PRGF01", 0) == 0) {
            finished = true;
        }
        if (request.find('?') != std::string::npos) {
            return {"!" + request + ";"};
        }
        return {request + ";"};
    }
    int update_commands() {
        std::lock_guard<std::mutex> lock(m);
        return erases + blocks;
    }
};

}  // namespace qor::test
