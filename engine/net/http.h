#pragma once
// HTTP for the game: a blocking GET with a time-out (the connectivity probe), and the transport
// under the REST client. Everything goes through an HttpClient so tests and tools can swap in a
// scripted double that never blocks; the default client is libcurl.
//
// Nothing here logs: URLs may carry query strings and requests may carry credentials. Callers that
// log use Http::HostAndPath.

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Put };

const char* HttpMethodName(HttpMethod method);

// Why a request failed. None for every answer with a 2xx status, an empty body included.
enum class HttpError {
    None,
    InvalidRequest,  // bad URL, a scheme other than http or https, a header with a line break
    Resolve,         // the host name could not be resolved
    Refused,         // the connection was refused or the host unreachable
    Timeout,         // no complete answer within the time-out (DNS and connect included)
    Closed,          // the server closed the connection without a complete answer
    Protocol,        // the server answered, but not in HTTP
    Redirect,        // a 3xx answer: redirects are never followed
    Status,          // any other status outside 2xx
    TooLarge,        // the body exceeded the request's cap
    Network,         // any other transport failure (TLS, reset, no free file descriptor ...)
    Cancelled,       // the client shut down before the transfer finished
};

const char* HttpErrorName(HttpError error);

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;               // sent with PUT
    int timeoutMs = 5000;           // the whole transfer; a value <= 0 means the default
    int connectTimeoutMs = 0;       // DNS and connect; <= 0 means the same as timeoutMs
    size_t maxBodyBytes = 1 << 20;  // a longer answer is a TooLarge failure
};

struct HttpResult {
    bool ok = false;  // a complete answer with a 2xx status
    int status = 0;   // the answer's status; 0 when none arrived
    std::string body;
    HttpError error = HttpError::None;
    std::string errorText;  // a short description, never the URL, the headers or the body

    bool emptyBody() const { return body.empty(); }
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    // Blocks the calling thread until the answer, a failure or the time-out. Thread-safe.
    virtual HttpResult Send(const HttpRequest& request) = 0;
    // Starts a transfer that runs off the calling thread; done runs once, on any thread. The
    // default runs Send at once, inside this call: right for doubles that never block.
    virtual void Start(HttpRequest request, std::function<void(HttpResult)> done) { done(Send(request)); }
};

// The libcurl client. Send runs the transfer on the calling thread; Start hands it to one worker
// thread that runs every started transfer concurrently. Destroying the client cancels what is
// still running (done receives Cancelled) and joins the worker.
class CurlHttpClient : public HttpClient {
public:
    CurlHttpClient();
    ~CurlHttpClient() override;
    HttpResult Send(const HttpRequest& request) override;
    void Start(HttpRequest request, std::function<void(HttpResult)> done) override;

private:
    struct Worker;
    std::mutex startMutex_;
    std::unique_ptr<Worker> worker_;
};

class Http {
public:
    static constexpr int kDefaultTimeoutMs = 5000;

    // A blocking GET through the current client; DNS and connect count inside the time-out.
    // ok only for a 2xx status; a redirect is reported with its status and ok false.
    static HttpResult Get(const std::string& url, int timeoutMs = kDefaultTimeoutMs);

    // The current client (libcurl unless replaced). SetClient(nullptr) restores libcurl.
    static std::shared_ptr<HttpClient> Client();
    static void SetClient(std::shared_ptr<HttpClient> client);

    // One URL path segment: RFC 3986 unreserved characters (A-Z a-z 0-9 - . _ ~) stay, every
    // other byte becomes %XX (upper-case hex), so "/", "?", "#", " " and UTF-8 bytes are escaped.
    static std::string EscapePathSegment(std::string_view text);

    // "host[:port]/path" of a URL, without scheme, user info, query or fragment: safe to log.
    static std::string HostAndPath(std::string_view url);
};

}  // namespace engine
