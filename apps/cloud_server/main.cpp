// cloud_server: the local cloud database (see cloud_service.h).
//   cloud_server --port N --store FILE [--tokens FILE] [--max-body BYTES] [--test-api]
// The first line on standard output is the port it listens on (useful with --port 0).

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>

#include "apps/cloud_server/cloud_service.h"
#include "apps/cloud_server/cloud_store.h"

namespace {

constexpr const char* kUsage =
    "usage: cloud_server --port N --store FILE [--tokens FILE] [--max-body BYTES] [--test-api]\n"
    "\n"
    "The local cloud database: PUT and GET of JSON records at paths ending in .json, stored in a\n"
    "SQLite file, on 127.0.0.1. GET /probe answers the connectivity probe.\n"
    "\n"
    "  --port N          the port to listen on, 0 for a free one; the port is printed on the\n"
    "                    first line of standard output\n"
    "  --store FILE      the SQLite store (created when missing)\n"
    "  --tokens FILE     a JSON object of bearer token -> player name; when given, every record\n"
    "                    request needs a known token and reaches only that player's records\n"
    "  --max-body BYTES  the largest request body accepted (default 65536)\n"
    "  --test-api        turns on the test routes under /_test/ (journal, dump, reset, faults)\n"
    "  --help            this text\n";

bool ParseNumber(std::string_view text, long long low, long long high, long long& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= low && out <= high;
}

int Fail(const std::string& message) {
    std::cerr << "cloud_server: " << message << "\n" << kUsage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    long long port = -1;
    long long maxBody = 64 * 1024;
    std::string storePath, tokensPath;
    bool testApi = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) return nullptr;
            (void)name;
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (arg == "--port") {
            const char* v = value("--port");
            if (!v || !ParseNumber(v, 0, 65535, port)) return Fail("--port needs a number from 0 to 65535");
        } else if (arg == "--store") {
            const char* v = value("--store");
            if (!v || !*v) return Fail("--store needs a file");
            storePath = v;
        } else if (arg == "--tokens") {
            const char* v = value("--tokens");
            if (!v || !*v) return Fail("--tokens needs a file");
            tokensPath = v;
        } else if (arg == "--max-body") {
            const char* v = value("--max-body");
            if (!v || !ParseNumber(v, 1, 64LL << 20, maxBody))
                return Fail("--max-body needs a number of bytes from 1 to 67108864");
        } else if (arg == "--test-api") {
            testApi = true;
        } else {
            return Fail("unknown option " + std::string(arg));
        }
    }
    if (port < 0) return Fail("--port is required");
    if (storePath.empty()) return Fail("--store is required");

    cloud::ServiceOptions options;
    options.maxBodyBytes = static_cast<size_t>(maxBody);
    options.testApi = testApi;
    std::string error;
    if (!tokensPath.empty() && !cloud::LoadTokens(tokensPath, options.tokens, error)) {
        std::cerr << "cloud_server: " << error << "\n";
        return 1;
    }
    cloud::CloudStore store;
    if (!store.Open(storePath, error)) {
        std::cerr << "cloud_server: " << error << "\n";
        return 1;
    }

    // A client that hangs up must not kill the server; SIGINT and SIGTERM stop it cleanly, from a
    // thread of their own (every other thread keeps them blocked).
    signal(SIGPIPE, SIG_IGN);
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    cloud::CloudService service(store, options);
    if (!service.Bind(static_cast<int>(port), error)) {
        std::cerr << "cloud_server: " << error << "\n";
        return 1;
    }
    std::cout << service.port() << std::endl;
    std::cerr << "cloud_server: listening on http://127.0.0.1:" << service.port() << " (store " << storePath
              << (options.tokens.empty() ? "" : ", tokens checked") << (testApi ? ", test routes on" : "")
              << ")" << std::endl;

    // On a stop signal: no new connections, wait for the request being handled, close the store
    // and leave; connections kept alive idle would otherwise hold the stop up for seconds.
    std::atomic<bool> stopping{false};
    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        stopping = true;
        service.Stop();
        service.Quiesced([&] {
            store.Close();
            std::cerr << "cloud_server: stopped" << std::endl;
            std::_Exit(0);
        });
    });
    stopper.detach();
    service.Listen();
    // A stop signal ends the process from the stopper; reaching here otherwise is a failure.
    while (stopping) std::this_thread::sleep_for(std::chrono::seconds(1));
    std::cerr << "cloud_server: stopped listening" << std::endl;
    service.Quiesced([&] { store.Close(); });
    return 1;
}
