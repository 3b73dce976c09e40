/*
 * Launches a server binary as a child process, learns its port from a pipe on its stdout, and then
 * sends it HTTP requests over loopback. Start() stores the options and the port, so Restart() can
 * repeat the launch with both unchanged. The child's pid is the shared state: a positive value
 * means there is a child to signal and reap, and Stop() and Kill() do nothing otherwise. The
 * test-route calls go through Send(), which needs the port from a successful Start().
 */
#include "tests/support/net_cloud_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace engine::testing {

CloudServerProcess::CloudServerProcess(std::string binary) : binary_(std::move(binary)) {}

CloudServerProcess::~CloudServerProcess() {
    Stop();
}

bool CloudServerProcess::Start(const Options& options) {
    Stop();
    options_ = options;
    // port_ is 0 until a start has succeeded, so the first launch passes "--port 0"; later ones
    // ask for the port already learned.
    std::vector<std::string> args = {binary_, "--port", std::to_string(port_), "--store", options.store};
    if (!options.tokens.empty()) args.insert(args.end(), {"--tokens", options.tokens});
    if (options.testApi) args.push_back("--test-api");
    args.insert(args.end(), options.extra.begin(), options.extra.end());

    int out[2];
    // Close-on-exec keeps both pipe ends out of the server, while the stdout copy made by dup2
    // stays open across execv.
    if (pipe2(out, O_CLOEXEC) != 0) {
        error_ = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid < 0) {
        error_ = std::string("fork: ") + std::strerror(errno);
        close(out[0]);
        close(out[1]);
        return false;
    }
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        execv(argv[0], argv.data());
        // A failed execv exits here, which closes the pipe; the parent then reads end of file,
        // finds no port and reports the error.
        _exit(127);
    }
    // The parent must drop its write end, or read() would never see end of file when the child
    // dies.
    close(out[1]);
    pid_ = pid;

    // The first line is the port; give the server a few seconds to open its store and bind.
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (line.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd p{out[0], POLLIN, 0};
        if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
        char buf[64];
        ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        line.append(buf, static_cast<size_t>(n));
    }
    close(out[0]);
    const int port = std::atoi(line.c_str());
    if (port <= 0) {
        error_ = "the server printed no port (\"" + line + "\")";
        Kill();
        return false;
    }
    port_ = port;
    return true;
}

bool CloudServerProcess::Restart() {
    return Start(options_);
}

void CloudServerProcess::Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    // Waiting after the signal reaps the child, so no zombie remains and the old process has ended
    // before a new start.
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

void CloudServerProcess::Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    // A clean stop waits for open connections; past a few seconds it is ended the hard way.
    for (int i = 0; i < 500; ++i) {
        // 500 polls with 10 ms sleeps give the child about 5 s before Kill().
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        usleep(10000);
    }
    Kill();
}

std::string CloudServerProcess::Root() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

std::string CloudServerProcess::Url(const std::string& rawPath) const {
    return Root() + rawPath;
}

HttpResult CloudServerProcess::Send(HttpMethod method, const std::string& rawPath, const std::string& body,
                                    std::vector<std::pair<std::string, std::string>> headers, int timeoutMs) {
    HttpRequest request;
    request.method = method;
    request.url = Url(rawPath);
    request.body = body;
    request.headers = std::move(headers);
    request.timeoutMs = timeoutMs;
    return http_.Send(request);
}

nlohmann::json CloudServerProcess::Journal() {
    HttpResult r = Send(HttpMethod::Get, "/_test/journal");
    // A failed request gives a null value; a body that is not JSON gives a discarded value instead
    // of an exception.
    return r.ok ? nlohmann::json::parse(r.body, nullptr, false) : nlohmann::json();
}

nlohmann::json CloudServerProcess::Dump() {
    HttpResult r = Send(HttpMethod::Get, "/_test/dump");
    return r.ok ? nlohmann::json::parse(r.body, nullptr, false) : nlohmann::json();
}

bool CloudServerProcess::Reset() {
    return Send(HttpMethod::Put, "/_test/reset").ok;
}

bool CloudServerProcess::Fault(const nlohmann::json& fault) {
    return Send(HttpMethod::Put, "/_test/fault", fault.dump()).ok;
}

bool CloudServerProcess::ClearFaults() {
    return Send(HttpMethod::Put, "/_test/clear-faults").ok;
}

bool CloudServerProcess::Seed(const nlohmann::json& records) {
    return Send(HttpMethod::Put, "/_test/seed", records.dump()).ok;
}

}  // namespace engine::testing
