/*
 * Runs a cpp-httplib server on its own thread and answers from scripts that the test sets. A
 * request goes through Impl::Handle, which records it, picks a reply by method and path, waits if
 * asked, applies the PUT store and then fills in the response or hangs up. Scripts, store and
 * recorded requests are shared by the server and test threads under one mutex. The destructor
 * first wakes waiting handlers, then stops the server and joins its thread.
 */
#include "tests/support/http_fixture.h"

#ifdef TB_HAVE_HTTP_FIXTURE

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace engine::testing {

FixtureReply FixtureReply::Answer(int status, std::string body, std::string contentType) {
    FixtureReply r;
    r.status = status;
    r.body = std::move(body);
    r.contentType = std::move(contentType);
    return r;
}

FixtureReply FixtureReply::Close() {
    FixtureReply r;
    r.close = true;
    return r;
}

FixtureReply FixtureReply::Redirect(std::string location, int status) {
    FixtureReply r;
    r.status = status;
    r.location = std::move(location);
    r.contentType = "text/plain";
    return r;
}

FixtureReply FixtureReply::Store() {
    FixtureReply r;
    r.store = true;
    return r;
}

std::string ReceivedRequest::Header(const std::string& name) const {
    auto lower = [](std::string s) {
        // The cast matters because tolower is undefined for negative char values.
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    for (const auto& [k, v] : headers)
        if (lower(k) == lower(name)) return v;
    return {};
}

namespace {

// Ports are stored in network byte order, hence ntohs. Other address families give -1, which
// matches no real port.
int Port(const sockaddr_storage& a) {
    if (a.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(a).sin_port);
    if (a.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(a).sin6_port);
    return -1;
}

// cpp-httplib gives handlers no way to drop a connection unanswered, so find the accepted
// socket by its two ports and shut it down; the server's own answer then goes nowhere.
void HangUp(int localPort, int remotePort) {
    for (int fd = 3; fd < 4096; ++fd) {
        sockaddr_storage local{}, peer{};
        socklen_t len = sizeof local;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &len) != 0) continue;
        len = sizeof peer;
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &len) != 0) continue;
        // A client in this same process owns a socket with the two ports swapped, so comparing
        // local with local and peer with peer picks the server's end. The listening socket has no
        // peer and was skipped above.
        if (Port(local) == localPort && Port(peer) == remotePort) {
            // Shut down, not closed: the descriptor still belongs to the server, and closing it
            // here would free its number for reuse too early.
            shutdown(fd, SHUT_RDWR);
            return;
        }
    }
}

}  // namespace

struct HttpFixture::Impl {
    httplib::Server server;
    std::thread thread;
    int port = -1;

    mutable std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    std::map<std::pair<std::string, std::string>, FixtureReply> scripts;  // (method or "", path)
    FixtureReply fallback = FixtureReply::Answer(404, "{\"error\":\"not found\"}");
    std::map<std::string, std::string> store;
    std::vector<ReceivedRequest> requests;

    void Handle(const httplib::Request& req, httplib::Response& res) {
        ReceivedRequest r;
        r.method = req.method;
        r.target = req.target;
        // "/a?x=1" gives "/a"; without a '?' find returns npos and substr keeps the whole target.
        r.path = req.target.substr(0, req.target.find('?'));
        r.body = req.body;
        for (const auto& [k, v] : req.headers) r.headers.emplace_back(k, v);

        FixtureReply reply;
        {
            std::unique_lock<std::mutex> lock(mutex);
            // Recorded before the delay, so a test can see a request whose answer is still
            // waiting.
            requests.push_back(r);
            // A script for the exact method wins over one for any method, and the fallback comes
            // last.
            auto it = scripts.find({r.method, r.path});
            if (it == scripts.end()) it = scripts.find({"", r.path});
            reply = it != scripts.end() ? it->second : fallback;
            // Waiting releases the mutex, so other requests and the test carry on meanwhile. The
            // reply is a copy, so scripting the path again during the wait does not change it.
            if (reply.delayMs > 0)
                wake.wait_for(lock, std::chrono::milliseconds(reply.delayMs), [this] { return stopping; });
            if (reply.store) {
                if (r.method == "PUT") {
                    store[r.path] = r.body;
                    reply.body = r.body;
                } else {
                    auto s = store.find(r.path);
                    reply.body = s != store.end() ? s->second : "null";
                }
                reply.status = 200;
            }
        }
        if (reply.close) {
            HangUp(req.local_port > 0 ? req.local_port : port, req.remote_port);
            return;
        }
        res.status = reply.status;
        if (!reply.location.empty()) res.set_header("Location", reply.location);
        res.set_content(reply.body, reply.contentType.c_str());
    }
};

HttpFixture::HttpFixture() : impl_(std::make_unique<Impl>()) {
    // A hung-up connection must not kill the test process when the server writes to it.
    std::signal(SIGPIPE, SIG_IGN);
    // The handlers and the thread keep this raw pointer; it stays valid because the destructor
    // joins the thread before impl_ is freed.
    Impl* impl = impl_.get();
    auto handler = [impl](const httplib::Request& req, httplib::Response& res) { impl->Handle(req, res); };
    impl->server.Get(".*", handler);
    impl->server.Put(".*", handler);
    impl->server.Post(".*", handler);
    impl->server.Delete(".*", handler);
    impl->server.Patch(".*", handler);
    // One request per connection: a client's idle kept-alive connection would hold up stop().
    impl->server.set_keep_alive_max_count(1);
    // Binding happens before the thread starts, so the port is known when the constructor returns,
    // and a failed bind throws with no thread to join.
    impl->port = impl->server.bind_to_any_port("127.0.0.1");
    if (impl->port <= 0) throw std::runtime_error("HttpFixture: cannot bind a loopback port");
    impl->thread = std::thread([impl] { impl->server.listen_after_bind(); });
    // Waits up to 500 times 2 ms, about one second, for the server to run, so that a test does not
    // usually connect or stop it too early.
    for (int i = 0; i < 500 && !impl->server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

HttpFixture::~HttpFixture() {
    {
        // The lock must be released before the join: a waiting handler needs the mutex to wake up
        // and finish.
        std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->wake.notify_all();
    impl_->server.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

int HttpFixture::port() const {
    return impl_->port;
}

std::string HttpFixture::Url(const std::string& rawPath) const {
    return "http://127.0.0.1:" + std::to_string(impl_->port) + rawPath;
}

void HttpFixture::Script(const std::string& rawPath, FixtureReply reply) {
    // The empty method is the key that Handle tries when no script fits the request's own method.
    Script("", rawPath, std::move(reply));
}

void HttpFixture::Script(const std::string& method, const std::string& rawPath, FixtureReply reply) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->scripts[{method, rawPath}] = std::move(reply);
}

void HttpFixture::SetDefault(FixtureReply reply) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->fallback = std::move(reply);
}

std::vector<ReceivedRequest> HttpFixture::Requests() const {
    // Returns a copy, which stays valid while the server goes on recording.
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->requests;
}

size_t HttpFixture::RequestCount() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->requests.size();
}

void HttpFixture::ClearRequests() {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->requests.clear();
}

int HttpFixture::ClosedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, which getsockname then reads back; if either call
    // fails the result is -1.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    int port = -1;
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    close(fd);  // bound but never listening: nothing accepts on it any more
    return port;
}

}  // namespace engine::testing

#endif
