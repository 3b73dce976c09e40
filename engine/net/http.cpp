/*
 * Runs HTTP GET and PUT requests over libcurl, either blocking on the caller's thread or
 * concurrently on one worker thread. Both ways share the same steps: Configure checks a Transfer
 * and fills its easy handle, libcurl delivers the body through WriteBody, and Finish turns the
 * curl code and status into an HttpResult. Started transfers pass through a mutex-guarded queue to
 * the worker, which owns them until their callback has run. The facade picks the replaced or the
 * default client from one process-wide slot, and two text helpers escape and shorten URLs.
 */
#include "engine/net/http.h"

#include <curl/curl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/log.h"

namespace engine {

const char* HttpMethodName(HttpMethod method) {
    return method == HttpMethod::Put ? "PUT" : "GET";
}

const char* HttpErrorName(HttpError error) {
    switch (error) {
        case HttpError::None:
            return "none";
        case HttpError::InvalidRequest:
            return "invalid request";
        case HttpError::Resolve:
            return "host not resolved";
        case HttpError::Refused:
            return "connection refused";
        case HttpError::Timeout:
            return "timed out";
        case HttpError::Closed:
            return "connection closed without an answer";
        case HttpError::Protocol:
            return "the answer is not HTTP";
        case HttpError::Redirect:
            return "redirect not followed";
        case HttpError::Status:
            return "error status";
        case HttpError::TooLarge:
            return "answer too large";
        case HttpError::Network:
            return "network error";
        case HttpError::Cancelled:
            return "cancelled";
    }
    // Reached only by a value that is not one of the enumerators, since each case above returns.
    return "?";
}

namespace {

// libcurl must be set up before its other functions are used. Configure, Worker and ClientSlot all
// call this, so whichever comes first does the work, and call_once makes concurrent callers wait
// until it is complete.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A CR or LF inside a URL or header would end the line early and turn the rest of the value into
// further request lines.
bool HasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// Only http and https are sent; libcurl's own refusal of other schemes would be
// indistinguishable from a server that answered in something other than HTTP.
bool HttpScheme(std::string_view url) {
    auto starts = [&](std::string_view scheme) {
        if (url.size() < scheme.size()) return false;
        for (size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

// A connection that could not even be tried because the process has no descriptor left.
bool OutOfDescriptors(long osErrno) {
    if (osErrno == EMFILE || osErrno == ENFILE) return true;
    // Any other errno is a genuine connect failure, so no probe is needed.
    if (osErrno != 0) return false;
    // libcurl reports no errno when its socket() failed; ask the system the same question.
    int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe >= 0) {
        close(probe);
        return false;
    }
    return errno == EMFILE || errno == ENFILE;
}

// One transfer's easy handle and the state its callbacks write into.
struct Transfer {
    // libcurl gets the PUT body by pointer and the callback gets the Transfer's address, so
    // neither may move while the transfer runs. The worker therefore holds each Transfer by
    // unique_ptr and moves only the pointer.
    HttpRequest request;
    // Set for started transfers only; Send returns its result and leaves this empty.
    std::function<void(HttpResult)> done;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    // Tells an abort at the size cap apart from other write errors, which carry the same curl
    // code.
    bool tooLarge = false;
    bool invalid = false;

    // The easy handle refers to the header list without owning it, so the handle goes first and
    // the list after it.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

// libcurl calls this for each piece of the body. The check comes before the append, so the body
// never exceeds the cap: with a cap of 10 and 8 bytes held, a piece of 2 fits, while a piece of 3
// makes 11 and is dropped whole.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    if (t->body.size() + n > t->request.maxBodyBytes) {
        t->tooLarge = true;
        return 0;  // aborts the transfer with CURLE_WRITE_ERROR
    }
    t->body.append(data, n);
    return n;
}

// Prepares the easy handle; false (with t.invalid) when the request cannot be sent at all.
bool Configure(Transfer& t) {
    // The request is checked before the easy handle is made, so a rejected one leaves easy null
    // and invalid set, which is what Finish looks at first.
    GlobalInit();
    const HttpRequest& r = t.request;
    if (r.url.empty() || HasLineBreak(r.url) || !HttpScheme(r.url)) {
        t.invalid = true;
        return false;
    }
    for (const auto& [name, value] : r.headers) {
        // A colon in the name would move the border between name and value. Values may contain
        // colons.
        if (name.empty() || HasLineBreak(name) || HasLineBreak(value) ||
            name.find(':') != std::string::npos) {
            t.invalid = true;
            return false;
        }
        t.headers = curl_slist_append(t.headers, (name + ": " + value).c_str());
    }
    // The empty "Expect:" removes a header libcurl may add to uploads, which would make it wait
    // for a "100 Continue" before sending the body.
    if (r.method == HttpMethod::Put) t.headers = curl_slist_append(t.headers, "Expect:");

    t.easy = curl_easy_init();
    // invalid stays false here, so Finish reports a Network failure and does not blame the
    // request.
    if (!t.easy) return false;
    CURL* e = t.easy;
    long total = r.timeoutMs > 0 ? r.timeoutMs : Http::kDefaultTimeoutMs;
    // The connect limit never exceeds the total: with a total of 5000, a connect limit of 8000
    // becomes 5000, and so does 0.
    long connect = r.connectTimeoutMs > 0 ? std::min<long>(r.connectTimeoutMs, total) : total;
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for its time-outs, which does not work in a program with
    // several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // A 3xx answer thus arrives as an ordinary status, and Finish reports it as Redirect.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, total);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, connect);
    // Loopback never goes through a proxy from the environment.
    curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Thundrove");
    // Refuses an answer whose declared length is over the cap before its body arrives; WriteBody
    // covers answers that declare none.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBodyBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    // POSTFIELDS alone would send a POST, and CUSTOMREQUEST changes only the method word. The body
    // is not copied, and its explicit size lets it contain NUL bytes.
    if (r.method == HttpMethod::Put) {
        curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "PUT");
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
    } else {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    if (t.headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
    return true;
}

// ok keeps its default of false. Only Status and Redirect get the number in their text:
// Fail(HttpError::Status, 404) reads "error status 404".
HttpResult Fail(HttpError error, int status = 0, std::string body = {}) {
    HttpResult r;
    r.error = error;
    r.status = status;
    r.body = std::move(body);
    r.errorText = HttpErrorName(error);
    if (error == HttpError::Status || error == HttpError::Redirect) r.errorText += Str(" ", status);
    return r;
}

// curl's own messages can name the host; ours never name more than the status.
HttpResult Finish(Transfer& t, CURLcode code) {
    // These two tests must come before anything that uses code or easy: when Configure fails,
    // callers pass CURLE_OK merely to fill the argument.
    if (t.invalid) return Fail(HttpError::InvalidRequest);
    if (!t.easy) return Fail(HttpError::Network);
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    // Tested ahead of the switch because the abort in WriteBody arrives as CURLE_WRITE_ERROR,
    // which the default case would report as Network.
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        return Fail(HttpError::TooLarge, static_cast<int>(status));
    switch (code) {
        case CURLE_OK:
            break;
        case CURLE_URL_MALFORMAT:
            return Fail(HttpError::InvalidRequest);
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return Fail(HttpError::Resolve);
        case CURLE_COULDNT_CONNECT: {
            long osErrno = 0;
            curl_easy_getinfo(t.easy, CURLINFO_OS_ERRNO, &osErrno);
            if (OutOfDescriptors(osErrno)) {
                HttpResult r = Fail(HttpError::Network);
                r.errorText += ": no free file descriptor";
                return r;
            }
            return Fail(HttpError::Refused);
        }
        // The scheme was checked before sending, so this is an answer libcurl would not take as
        // HTTP (an HTTP/0.9-style reply, another protocol on the port).
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
        case CURLE_HTTP3:
            return Fail(HttpError::Protocol, static_cast<int>(status));
        case CURLE_OPERATION_TIMEDOUT:
            return Fail(HttpError::Timeout, static_cast<int>(status));
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE:
        case CURLE_RECV_ERROR:
            return Fail(HttpError::Closed, static_cast<int>(status));
        default: {
            HttpResult r = Fail(HttpError::Network, static_cast<int>(status));
            r.errorText += Str(": ", curl_easy_strerror(code));
            return r;
        }
    }
    // From here on the transfer itself succeeded and only the status decides. Failures keep the
    // body, so the caller can still read what the server said.
    if (status >= 300 && status < 400)
        return Fail(HttpError::Redirect, static_cast<int>(status), std::move(t.body));
    if (status < 200 || status >= 300)
        return Fail(HttpError::Status, static_cast<int>(status), std::move(t.body));
    HttpResult r;
    r.ok = true;
    r.status = static_cast<int>(status);
    r.body = std::move(t.body);
    return r;
}

}  // namespace

// --- the worker: one multi handle running every started transfer --------------------------------

struct CurlHttpClient::Worker {
    // Guards incoming and stopping. The list of running transfers is local to Run and needs no
    // lock.
    std::mutex mutex;
    std::deque<std::unique_ptr<Transfer>> incoming;
    std::condition_variable wake;  // used only when there is no multi handle
    bool stopping = false;
    // Set before the thread starts and cleaned up after it has joined, so both sides read it
    // without the lock.
    CURLM* multi = nullptr;
    std::thread thread;

    Worker() {
        GlobalInit();
        multi = curl_multi_init();
        // Started last, because Run uses the other members at once.
        thread = std::thread([this] { Run(); });
    }

    // The order matters: set the flag, wake the thread, join it, and only then free the multi
    // handle, which Run uses until it returns.
    ~Worker() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        if (multi) curl_multi_wakeup(multi);
        wake.notify_all();
        thread.join();
        if (multi) curl_multi_cleanup(multi);
    }

    void Add(std::unique_ptr<Transfer> t) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (!stopping) incoming.push_back(std::move(t));
        }
        // t is still set only if the worker was stopping and did not take it. The callback then
        // runs here, on the caller's thread and outside the lock.
        if (t) t->done(Fail(HttpError::Cancelled));
        if (multi) curl_multi_wakeup(multi);
        wake.notify_all();
    }

    // Each pass takes the new transfers, starts them, lets libcurl work, hands out finished
    // results and waits. Callbacks run on this thread, so a slow one holds up the other transfers.
    void Run() {
        std::vector<std::unique_ptr<Transfer>> running;
        for (;;) {
            std::deque<std::unique_ptr<Transfer>> fresh;
            bool stop;
            {
                std::lock_guard<std::mutex> lock(mutex);
                // Swapping the queue out keeps the lock short. Callbacks run after it is released,
                // so one that adds another transfer does not block on this mutex.
                fresh.swap(incoming);
                stop = stopping;
            }
            for (auto& t : fresh) {
                if (!stop && !multi) {
                    // curl_multi_init failed (no descriptor for its wake-up pair): nothing can run.
                    HttpResult r = Fail(HttpError::Network);
                    r.errorText += ": the transfer could not be started";
                    t->done(std::move(r));
                    continue;
                }
                if (stop || !Configure(*t)) {
                    t->done(stop ? Fail(HttpError::Cancelled) : Finish(*t, CURLE_OK));
                    continue;
                }
                curl_easy_setopt(t->easy, CURLOPT_PRIVATE, t.get());
                curl_multi_add_handle(multi, t->easy);
                running.push_back(std::move(t));
            }
            if (stop) break;
            if (!multi) {
                std::unique_lock<std::mutex> lock(mutex);
                // The predicate is checked under the lock, so a transfer queued just before the
                // wait is not missed.
                wake.wait_for(lock, std::chrono::seconds(1), [&] { return stopping || !incoming.empty(); });
                continue;
            }

            int active = 0;
            curl_multi_perform(multi, &active);
            while (CURLMsg* msg = curl_multi_info_read(multi, &active)) {
                if (msg->msg != CURLMSG_DONE) continue;
                // The message is no longer valid once its handle is removed, so both values are
                // copied first.
                CURL* easy = msg->easy_handle;
                CURLcode code = msg->data.result;
                curl_multi_remove_handle(multi, easy);
                for (auto it = running.begin(); it != running.end(); ++it) {
                    if ((*it)->easy != easy) continue;
                    // Taken out of the list before the callback, so the Transfer lives until done
                    // returns and is then freed. The erase invalidates the iterator, hence the
                    // break.
                    std::unique_ptr<Transfer> t = std::move(*it);
                    running.erase(it);
                    t->done(Finish(*t, code));
                    break;
                }
            }
            // Sleeps until a socket is ready, a wake-up arrives or a second has passed.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        // Each handle must leave the multi handle before its Transfer frees it, which happens when
        // running goes out of scope.
        for (auto& t : running) {
            curl_multi_remove_handle(multi, t->easy);
            t->done(Fail(HttpError::Cancelled));
        }
    }
};

// Defined here, where Worker is a complete type, as unique_ptr needs in order to delete it.
CurlHttpClient::CurlHttpClient() = default;
CurlHttpClient::~CurlHttpClient() = default;

// Each call has its own Transfer and never touches the worker, so concurrent calls share no state
// of the client.
HttpResult CurlHttpClient::Send(const HttpRequest& request) {
    Transfer t;
    t.request = request;
    if (!Configure(t)) return Finish(t, CURLE_OK);
    CURLcode code = curl_easy_perform(t.easy);
    return Finish(t, code);
}

void CurlHttpClient::Start(HttpRequest request, std::function<void(HttpResult)> done) {
    {
        // The worker starts with the first transfer; a client used only for Send has no thread.
        std::lock_guard<std::mutex> lock(startMutex_);
        if (!worker_) worker_ = std::make_unique<Worker>();
    }
    auto t = std::make_unique<Transfer>();
    t->request = std::move(request);
    t->done = std::move(done);
    // Safe to read outside the lock: once set, worker_ is not replaced while the client lives.
    worker_->Add(std::move(t));
}

// --- the facade ---------------------------------------------------------------------------------

namespace {

struct ClientSlot {
    // libcurl (and its TLS library) is set up before the slot exists, so its exit-time cleanup
    // runs after the slot's client has shut its worker down.
    ClientSlot() { GlobalInit(); }

    std::mutex mutex;
    // Null means that no replacement is set and the libcurl client is used.
    std::shared_ptr<HttpClient> current;
    // Made on first need and then kept, so SetClient(nullptr) brings back the same client and
    // worker.
    std::shared_ptr<HttpClient> curl;
};

ClientSlot& Slot() {
    static ClientSlot slot;
    return slot;
}

}  // namespace

// The caller shares ownership, so a client replaced in the middle of a request lives until that
// request is done with it.
std::shared_ptr<HttpClient> Http::Client() {
    ClientSlot& s = Slot();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.current) return s.current;
    if (!s.curl) s.curl = std::make_shared<CurlHttpClient>();
    return s.curl;
}

void Http::SetClient(std::shared_ptr<HttpClient> client) {
    ClientSlot& s = Slot();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.current = std::move(client);
}

HttpResult Http::Get(const std::string& url, int timeoutMs) {
    HttpRequest request;
    request.url = url;
    request.timeoutMs = timeoutMs > 0 ? timeoutMs : kDefaultTimeoutMs;
    request.connectTimeoutMs = request.timeoutMs;
    return Client()->Send(request);
}

// For example, "a b/c" becomes "a%20b%2Fc".
std::string Http::EscapePathSegment(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // The unsigned type matters: as a negative char, a byte such as 0xC3 would give a negative
    // index into hex. Here it gives 12 and 3, hence "%C3".
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string Http::HostAndPath(std::string_view url) {
    size_t scheme = url.find("://");
    if (scheme != std::string_view::npos) url.remove_prefix(scheme + 3);
    url = url.substr(0, url.find_first_of("?#"));
    size_t pathStart = url.find('/');
    std::string_view authority = url.substr(0, pathStart);
    size_t at = authority.rfind('@');
    if (at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string out(authority);
    if (pathStart != std::string_view::npos) out += url.substr(pathStart);
    return out;
}

}  // namespace engine
