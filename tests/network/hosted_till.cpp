/*
 * Runs each till job as a process in its host's network namespace, with settings and data folders
 * named by host alone, so a later job on that host finds the queue an earlier one left.
 */
#include "hosted_till.h"

namespace brisklane::testing {

namespace {

std::filesystem::path dataHome(const std::filesystem::path& folder, int host) {
    return folder / ("till" + std::to_string(host) + "-data");
}

} // namespace

std::unique_ptr<ChildProcess> startTill(const TestNetwork& network, int host,
                                        const std::filesystem::path& folder,
                                        const std::vector<std::string>& job) {
    const std::string till = "till" + std::to_string(host);
    std::vector<std::string> args{"netns", "exec", network.name(host), BRISKLANE_TILL_CLIENT};
    args.insert(args.end(), job.begin(), job.end());
    // The job needs at least three entries, since at(2) throws otherwise; {url, fingerprint,
    // "send"} on host 1 logs to till1-send.log.
    return std::make_unique<ChildProcess>(
        "ip", args,
        std::vector<std::string>{"XDG_CONFIG_HOME=" + (folder / till).string(),
                                 "XDG_DATA_HOME=" + dataHome(folder, host).string()},
        folder / (till + "-" + job.at(2) + ".log"));
}

// As QStandardPaths::AppDataLocation names it for the organisation and application "Brisklane".
std::filesystem::path tillDataFolder(const std::filesystem::path& folder, int host) {
    return dataHome(folder, host) / "Brisklane" / "Brisklane";
}

} // namespace brisklane::testing
