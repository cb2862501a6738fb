#pragma once

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

namespace cupstest {

// An environment variable set (or cleared) for a while, then as it was.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedVariable() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// A CUPS server of the test's own: a scheduler (/usr/sbin/cupsd) in a temporary
// folder, its configuration, spool, cache, state and logs all there, listening
// only on a Unix socket in the folder (no network, no browsing). It has one
// queue, kQueue, the default, accepting and enabled, whose device is a file of
// the folder (printed()). While it lives, the test process's CUPS requests
// go to it (CUPS_SERVER names its socket; LPDEST and PRINTER, which would choose
// another default, are set aside); when it goes, the scheduler stops, the
// folder is removed and the variables are as they were.
//
// The queue has a driver whose one filter hands the document to the device
// unchanged: on a raw queue (no driver) the scheduler starts no process at all
// for a file device, and a job "completes" with nothing written. The scheduler
// opens the device file itself; the filter runs as the configuration's User
// (lp) when the tests run as root, so the folder lets others pass (0711), and
// the filter is owned by root and writable by it alone, as a scheduler running
// as root requires of the programs it starts. Run as an ordinary user, the
// scheduler and its filter run as that user.
class CupsServer {
public:
    static constexpr const char* kQueue = "expedicao";

    // A job as the server tells it (IPP Get-Job-Attributes).
    struct Job {
        bool found = false;
        ipp_jstate_t state = IPP_JSTATE_PENDING;
        std::string stateMessage;  // job-printer-state-message
        std::string name;          // job-name
        std::string format;        // document-format-supplied
        int copies = 0;
        bool processed = false;  // the scheduler began printing it (time-at-processing)
    };

    CupsServer() {
        error_ = start();
        if (!error_.empty()) {
            stop();
        }
    }
    ~CupsServer() { stop(); }
    CupsServer(const CupsServer&) = delete;
    CupsServer& operator=(const CupsServer&) = delete;

    // Why no server runs; empty when one does.
    const std::string& error() const { return error_; }

    // What the queue's device received; nothing when it received nothing.
    std::optional<std::string> printed() const {
        std::ifstream in(dir_ + "/out/printed.pdf", std::ios::binary);
        if (!in) {
            return std::nullopt;
        }
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    Job job(int id) const {
        ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
        const std::string uri = "ipp://localhost/jobs/" + std::to_string(id);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.c_str());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                     cupsUser());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                     "all");
        const std::unique_ptr<ipp_t, void (*)(ipp_t*)> response(
            cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"), ippDelete);
        Job job;
        if (!response || ippGetStatusCode(response.get()) > IPP_STATUS_OK_CONFLICTING) {
            return job;
        }
        const auto text = [&](const char* name) {
            ipp_attribute_t* attribute = ippFindAttribute(response.get(), name, IPP_TAG_ZERO);
            const char* value = attribute ? ippGetString(attribute, 0, nullptr) : nullptr;
            return std::string(value ? value : "");
        };
        const auto integer = [&](const char* name, ipp_tag_t tag) -> std::optional<int> {
            ipp_attribute_t* attribute = ippFindAttribute(response.get(), name, tag);
            return attribute ? std::optional<int>(ippGetInteger(attribute, 0)) : std::nullopt;
        };
        job.found = true;
        job.state = static_cast<ipp_jstate_t>(integer("job-state", IPP_TAG_ENUM).value_or(0));
        job.stateMessage = text("job-printer-state-message");
        job.name = text("job-name");
        job.format = text("document-format-supplied");
        job.copies = integer("copies", IPP_TAG_INTEGER).value_or(0);
        job.processed = integer("time-at-processing", IPP_TAG_INTEGER).has_value();
        return job;
    }

    // Waits for the job to end (canceled, aborted or completed), at most 10 s;
    // the job as it was last seen.
    Job waitForJob(int id) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        Job seen = job(id);
        while (seen.found && seen.state < IPP_JSTATE_CANCELED &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            seen = job(id);
        }
        return seen;
    }

    // How many jobs the server knows, ended ones too.
    int jobCount() const {
        cups_job_t* jobs = nullptr;
        const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
        cupsFreeJobs(count, jobs);
        return count;
    }

    // The queue's switches: a stopped queue keeps its jobs waiting, one that
    // rejects jobs refuses new ones. True when the server did it.
    bool stopQueue() const { return queueRequest(IPP_OP_PAUSE_PRINTER); }
    bool startQueue() const { return queueRequest(IPP_OP_RESUME_PRINTER); }
    bool rejectJobs() const { return queueRequest(IPP_OP_CUPS_REJECT_JOBS); }

    // The scheduler's log, for a failure's message.
    std::string log() const {
        std::ifstream in(dir_ + "/log/error_log");
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    static constexpr const char* kCupsd = "/usr/sbin/cupsd";

    static std::string lastError() { return std::strerror(errno); }

    // Writes a file of the folder, the folder's path in place of each "@".
    bool write(const std::string& name, std::string text, mode_t mode) const {
        for (auto at = text.find('@'); at != std::string::npos;
             at = text.find('@', at + dir_.size())) {
            text.replace(at, 1, dir_);
        }
        const std::string path = dir_ + "/" + name;
        std::ofstream(path) << text;
        std::error_code failed;
        return std::filesystem::file_size(path, failed) == text.size() &&
               ::chmod(path.c_str(), mode) == 0;
    }

    bool queueRequest(ipp_op_t operation) const {
        ipp_t* request = ippNewRequest(operation);
        const std::string uri = std::string("ipp://localhost/printers/") + kQueue;
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                     cupsUser());
        ippDelete(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/admin/"));
        return cupsLastError() <= IPP_STATUS_OK_CONFLICTING;
    }

    std::string writeConfiguration() {
        // A short path, for the socket (108 bytes at most), that the user lp can
        // pass through.
        char pattern[] = "/tmp/vorda-cups-XXXXXX";
        if (!::mkdtemp(pattern)) {
            return "cannot make a temporary folder in /tmp: " + lastError();
        }
        dir_ = pattern;
        if (::chmod(dir_.c_str(), 0711) != 0) {
            return "cannot open " + dir_ + " to the scheduler's user: " + lastError();
        }
        for (const char* sub :
             {"etc", "etc/ppd", "spool", "cache", "state", "log", "tmp", "out", "filter"}) {
            if (::mkdir((dir_ + "/" + sub).c_str(), 0755) != 0) {
                return "cannot make " + dir_ + "/" + sub + ": " + lastError();
            }
        }
        // "@" stands for the folder.
        const struct {
            const char* name;
            const char* text;
            mode_t mode;
        } files[] = {
            {"etc/cupsd.conf", R"(Listen @/cups.sock
Browsing No
BrowseLocalProtocols none
WebInterface No
DefaultAuthType None
LogLevel info
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
)",
             0644},
            {"etc/cups-files.conf", R"(ServerRoot @/etc
RequestRoot @/spool
CacheDir @/cache
StateDir @/state
TempDir @/tmp
AccessLog @/log/access_log
ErrorLog @/log/error_log
PageLog @/log/page_log
Printcap @/etc/printcap
User lp
Group lp
SystemGroup root
FileDevice Yes
)",
             0644},
            {"etc/printers.conf", R"(<DefaultPrinter expedicao>
Info Vorda test queue
DeviceURI file://@/out/printed.pdf
State Idle
Accepting Yes
Shared No
</DefaultPrinter>
)",
             0600},
            {"etc/ppd/expedicao.ppd", R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "VORDA.PPD"
*Manufacturer: "Vorda"
*Product: "(Vorda test queue)"
*ModelName: "Vorda test queue"
*ShortNickName: "Vorda test queue"
*NickName: "Vorda test queue"
*PSVersion: "(3010.000) 0"
*cupsFilter: "application/pdf 0 @/filter/to-device"
*OpenUI *PageSize: PickOne
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
*DefaultImageableArea: A4
*ImageableArea A4/A4: "0 0 595 842"
)ppd",
             0644},
            // A filter's arguments: job, user, title, copies, options, file.
            {"filter/to-device", "#!/bin/sh\nexec cat \"${6:--}\"\n", 0755},
        };
        for (const auto& file : files) {
            if (!write(file.name, file.text, file.mode)) {
                return "cannot write " + dir_ + "/" + file.name;
            }
        }
        return {};
    }

    std::string start() {
        if (::access(kCupsd, X_OK) != 0) {
            return std::string("no CUPS scheduler on this machine (") + kCupsd +
                   ", Debian's cups-daemon)";
        }
        if (std::string failed = writeConfiguration(); !failed.empty()) {
            return failed;
        }
        const std::string conf = dir_ + "/etc/cupsd.conf";
        const std::string files = dir_ + "/etc/cups-files.conf";
        const std::string output = dir_ + "/log/cupsd.out";
        pid_ = ::fork();
        if (pid_ < 0) {
            return "cannot start " + std::string(kCupsd) + ": " + lastError();
        }
        if (pid_ == 0) {
            // The scheduler goes with the test, however the test ends.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            const int in = ::open("/dev/null", O_RDONLY);
            const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(in, 0);
            ::dup2(out, 1);
            ::dup2(out, 2);
            ::execl(kCupsd, kCupsd, "-f", "-c", conf.c_str(), "-s", files.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        const std::string socket = dir_ + "/cups.sock";
        server_.emplace("CUPS_SERVER", socket.c_str());
        lpdest_.emplace("LPDEST", nullptr);
        printer_.emplace("PRINTER", nullptr);
        cupsSetServer(nullptr);  // CUPS reads CUPS_SERVER again and drops its connection

        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                return std::string(kCupsd) + " exited before it answered (status " +
                       std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) +
                       "): " + complaints();
            }
            if (cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, kQueue, nullptr)) {
                cupsFreeDests(1, dest);
                return {};
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return std::string(kCupsd) + " did not answer on " + socket +
               " within 10 s: " + complaints();
    }

    // What the scheduler said of its errors.
    std::string complaints() const {
        std::string said;
        for (const bool all : {true, false}) {
            std::ifstream in(dir_ + (all ? "/log/cupsd.out" : "/log/error_log"));
            for (std::string line; std::getline(in, line);) {
                if (all || line.rfind("E ", 0) == 0 || line.rfind("C ", 0) == 0) {
                    said += line + "\n";
                }
            }
        }
        return said.empty() ? "no message" : said;
    }

    void stop() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (::waitpid(pid_, nullptr, WNOHANG) == 0) {
                if (std::chrono::steady_clock::now() >= deadline) {
                    ::kill(pid_, SIGKILL);
                    ::waitpid(pid_, nullptr, 0);
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            pid_ = 0;
        }
        printer_.reset();
        lpdest_.reset();
        server_.reset();
        cupsSetServer(nullptr);
        if (!dir_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(dir_, ignored);
            dir_.clear();
        }
    }

    std::string dir_;
    pid_t pid_ = 0;
    std::optional<ScopedVariable> server_;
    std::optional<ScopedVariable> lpdest_;
    std::optional<ScopedVariable> printer_;
    std::string error_;
};

// Skips the test when no private CUPS server can run here, saying why, except
// in continuous integration, where the set-up installs one and its absence is a
// failure.
#define REQUIRE_CUPS_OR_SKIP(server)                                        \
    do {                                                                    \
        if (!(server).error().empty()) {                                    \
            if (std::getenv("CI")) {                                        \
                FAIL() << "no private CUPS server: " << (server).error();   \
            }                                                               \
            GTEST_SKIP() << "no private CUPS server: " << (server).error(); \
        }                                                                   \
    } while (false)

}  // namespace cupstest
