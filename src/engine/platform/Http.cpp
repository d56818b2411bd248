/*
 * Runs HTTP transfers on libcurl's multi interface without blocking the frame. Get and Post both
 * go through Start, which either hands a configured easy handle to the multi handle or queues the
 * request as refused. Pump then drives the network, turns curl's results into outcomes through
 * Finish, and runs the callbacks last. Caller and client share one request object, so a cancel
 * only marks that object, and the next Pump frees the curl side.
 */
#include "engine/platform/Http.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// The address checks can run before any client exists, so they and the constructor both come
// through here; call_once makes the second and later calls do nothing.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct UrlParts {
    std::string scheme;
    std::string host;
};

// Parses an address with libcurl's own parser, the one the transfer will use.
bool ParseUrl(std::string_view url, UrlParts& parts) {
    if (url.empty() || url.size() > 8192)
        return false;
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f)
            return false;  // spaces and control characters are never part of an address we accept
    }
    GlobalInit();
    CURLU* handle = curl_url();
    if (!handle)
        return false;
    // The flag lets curl parse schemes it cannot transfer, so the caller decides on the scheme;
    // the copy gives curl the NUL-terminated text a string_view does not promise.
    bool ok =
        curl_url_set(handle, CURLUPART_URL, std::string(url).c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK;
    char* scheme = nullptr;
    char* host = nullptr;
    ok = ok && curl_url_get(handle, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK;
    ok = ok && curl_url_get(handle, CURLUPART_HOST, &host, 0) == CURLUE_OK;
    if (ok) {
        parts.scheme = scheme;
        parts.host = host;
        std::transform(parts.scheme.begin(), parts.scheme.end(), parts.scheme.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        std::transform(parts.host.begin(), parts.host.end(), parts.host.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    }
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(handle);
    return ok && !parts.host.empty();
}

bool IsLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "[::1]")
        return true;
    in_addr v4{};
    return inet_pton(AF_INET, host.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}

HttpOutcome OutcomeOf(CURLcode code) {
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            return HttpOutcome::Timeout;
        case CURLE_WRITE_ERROR:
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_FILESIZE_EXCEEDED:
            return HttpOutcome::DataError;
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_HTTP_RETURNED_ERROR:
        case CURLE_TOO_MANY_REDIRECTS:
            return HttpOutcome::ProtocolError;
        default:
            return HttpOutcome::ConnectionError;
    }
}

}  // namespace

std::string_view ToString(HttpOutcome outcome) {
    switch (outcome) {
        case HttpOutcome::Pending:
            return "pending";
        case HttpOutcome::Ok:
            return "ok";
        case HttpOutcome::ConnectionError:
            return "connection error";
        case HttpOutcome::ProtocolError:
            return "protocol error";
        case HttpOutcome::DataError:
            return "data error";
        case HttpOutcome::Timeout:
            return "timeout";
    }
    return "unknown";
}

bool IsHttpUrl(std::string_view url) {
    UrlParts parts;
    return ParseUrl(url, parts) && (parts.scheme == "http" || parts.scheme == "https");
}

bool IsHttpsOrLoopbackUrl(std::string_view url) {
    UrlParts parts;
    if (!ParseUrl(url, parts))
        return false;
    return parts.scheme == "https" || (parts.scheme == "http" && IsLoopbackHost(parts.host));
}

// Settles the request at once, so waiters see it done, but leaves the curl handle alone: Pump
// releases it on its next run and, seeing the flag, drops the callback. A request already done
// keeps its outcome.
void HttpRequest::Cancel() {
    if (IsDone())
        return;
    cancelRequested_ = true;
    outcome_ = HttpOutcome::ConnectionError;
    error_ = "cancelled";
}

struct Http::Impl {
    struct Transfer {
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        HttpRequestPtr request;
        HttpCallback done;
        HttpOptions options;
        bool bodyTooLarge = false;
        char errorBuffer[CURL_ERROR_SIZE] = {};
    };

    CURLM* multi = nullptr;
    // Held by pointer because curl keeps the address of each Transfer and of its error buffer,
    // which must not move when the vector grows.
    std::vector<std::unique_ptr<Transfer>> transfers;
    // Refused (or not startable) before reaching the network; completed on the next pump like any other
    // answer.
    std::vector<std::pair<HttpRequestPtr, HttpCallback>> refused;

    // Curl's write callback, called with the body in pieces. The limit is tested before appending:
    // with maxBodyBytes 10 and 8 bytes held, 2 more fit and 3 end the transfer.
    static size_t OnData(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        if (t->request->body_.size() + n > t->options.maxBodyBytes) {
            t->bodyTooLarge = true;
            return 0;  // aborts the transfer with a write error
        }
        t->request->body_.append(data, n);
        return n;
    }

    // The easy handle leaves the multi handle before it is cleaned up, and the header list goes
    // last because curl does not copy it and the easy handle points to it until then.
    void Release(Transfer& t) {
        curl_multi_remove_handle(multi, t.easy);
        curl_easy_cleanup(t.easy);
        curl_slist_free_all(t.headers);
        t.easy = nullptr;
        t.headers = nullptr;
    }

    // Sets the outcome from curl's result first, then the HTTP status, then the JSON check. A 404
    // arrives with CURLE_OK, so its body is kept, while a failed transfer loses its partial body.
    void Finish(Transfer& t, CURLcode code) {
        HttpRequest& r = *t.request;
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        r.status_ = status;
        if (code != CURLE_OK) {
            r.outcome_ = OutcomeOf(code);
            r.error_ = t.bodyTooLarge
                           ? "the body is larger than " + std::to_string(t.options.maxBodyBytes) + " bytes"
                           : std::string(curl_easy_strerror(code));
            if (t.errorBuffer[0] && !t.bodyTooLarge)
                r.error_ += std::string(": ") + t.errorBuffer;
            r.body_.clear();
        } else if (status >= 400 || status < 100) {
            r.outcome_ = HttpOutcome::ProtocolError;
            r.error_ = "HTTP status " + std::to_string(status);
        } else if (t.options.expectJson && !nlohmann::json::accept(r.body_)) {
            r.outcome_ = HttpOutcome::DataError;
            r.error_ = "the body is not JSON";
        } else {
            r.outcome_ = HttpOutcome::Ok;
        }
    }
};

Http::Http(Engine* engine) : impl_(std::make_unique<Impl>()) {
    GlobalInit();
    impl_->multi = curl_multi_init();
    if (engine)
        pump_ = engine->Schedule(FrameStep::Http, [this] { Pump(); });
}

Http::~Http() {
    // Disconnected first so that no frame calls Pump on a client being torn down. Requests still
    // pending are settled without their callbacks, so that holders of the pointer stop waiting.
    pump_.Disconnect();
    for (auto& t : impl_->transfers) {
        if (!t->request->IsDone()) {
            t->request->outcome_ = HttpOutcome::ConnectionError;
            t->request->error_ = "the client was closed";
        }
        impl_->Release(*t);
    }
    curl_multi_cleanup(impl_->multi);
}

HttpRequestPtr Http::Get(std::string url, HttpOptions options, HttpCallback done) {
    return Start("GET", std::move(url), {}, {}, std::move(options), std::move(done));
}

HttpRequestPtr Http::Post(std::string url, std::string body, std::string contentType, HttpOptions options,
                          HttpCallback done) {
    return Start("POST", std::move(url), std::move(body), std::move(contentType), std::move(options),
                 std::move(done));
}

// Every path returns a request that is still Pending, even when nothing could be started; failures
// only set the error text and wait in `refused`, so no callback runs from inside Get or Post.
HttpRequestPtr Http::Start(std::string method, std::string url, std::string body, std::string contentType,
                           HttpOptions options, HttpCallback done) {
    auto request = std::make_shared<HttpRequest>();
    request->url_ = std::move(url);
    request->method_ = method;
    if (!IsHttpUrl(request->url_)) {
        request->error_ = "refused: only http and https addresses are allowed";
        impl_->refused.emplace_back(request, std::move(done));
        return request;
    }
    CURL* easy = curl_easy_init();
    if (!easy) {
        request->error_ = "cannot start a transfer";
        impl_->refused.emplace_back(request, std::move(done));
        return request;
    }
    auto t = std::make_unique<Impl::Transfer>();
    t->request = request;
    t->done = std::move(done);
    t->options = std::move(options);
    t->easy = easy;
    // At least 1 ms, because curl reads 0 as its default connect timeout or as no total limit: 2.5
    // s gives 2500, 0.0002 s gives 1.
    const auto ms = [](double seconds) {
        return static_cast<long>(std::max(1.0, seconds * 1000.0));
    };
    curl_easy_setopt(easy, CURLOPT_URL, request->url_.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // With maxRedirects 0 a 302 is itself the final answer and counts as Ok. Curl takes -1 as no
    // limit, so the next line turns negative counts into 0.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, t->options.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, t->options.maxRedirects)));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, ms(t->options.connectTimeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, ms(t->options.totalTimeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "titan/1");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::OnData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
    for (const auto& [name, value] : t->options.headers)
        t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
    if (method == "POST") {
        if (!contentType.empty())
            t->headers = curl_slist_append(t->headers, ("Content-Type: " + contentType).c_str());
        // The size is set before the copy, since curl then copies exactly that many bytes, zero
        // bytes included; the copy is needed because `body` ends with this function.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
    }
    if (t->headers)
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);
    if (curl_multi_add_handle(impl_->multi, easy) != CURLM_OK) {
        // The transfer is not in the list yet, so no later Release would reach it; the handle and
        // headers are freed by hand.
        curl_easy_cleanup(easy);
        curl_slist_free_all(t->headers);
        request->error_ = "cannot start a transfer";
        impl_->refused.emplace_back(request, std::move(t->done));
        return request;
    }
    impl_->transfers.push_back(std::move(t));
    return request;
}

void Http::Pump() {
    std::vector<std::pair<HttpRequestPtr, HttpCallback>> completed;
    for (auto& [request, done] : impl_->refused) {
        // A cancelled one already has its outcome and is dropped with the list, without a
        // callback.
        if (!request->cancelRequested_) {
            request->outcome_ = HttpOutcome::ConnectionError;
            completed.emplace_back(request, std::move(done));
        }
    }
    impl_->refused.clear();

    if (!impl_->transfers.empty()) {
        int running = 0;
        curl_multi_perform(impl_->multi, &running);
        int left = 0;
        // Results are only recorded here; releasing a handle now would invalidate the message
        // being read.
        while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &left)) {
            if (msg->msg != CURLMSG_DONE)
                continue;
            Impl::Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            if (t && !t->request->cancelRequested_)
                impl_->Finish(*t, msg->data.result);
        }
        // Finished and cancelled transfers leave the list before any callback runs.
        auto& list = impl_->transfers;
        for (auto it = list.begin(); it != list.end();) {
            Impl::Transfer& t = **it;
            if (t.request->IsDone()) {
                if (!t.request->cancelRequested_)
                    completed.emplace_back(t.request, std::move(t.done));
                impl_->Release(t);
                it = list.erase(it);
            } else {
                ++it;
            }
        }
    }
    // By now each request here is done, so a callback that cancels another of them changes nothing
    // and that one's callback still runs.
    for (auto& [request, done] : completed) {
        if (request->outcome_ != HttpOutcome::Ok)
            log::Debug("Http: " + request->method_ + " failed (" + std::string(ToString(request->outcome_)) +
                       "): " + request->error_);
        if (done)
            done(*request);
    }
}

// Returns at once when only refused requests wait, since Pump completes those without the network.
// It only waits, so a Pump must follow to move the transfers on.
void Http::WaitForActivity(int milliseconds) {
    if (impl_->transfers.empty())
        return;
    int events = 0;
    curl_multi_poll(impl_->multi, nullptr, 0, milliseconds, &events);
}

size_t Http::PendingCount() const {
    return impl_->transfers.size() + impl_->refused.size();
}

}  // namespace engine
