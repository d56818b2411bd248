#pragma once
// HTTP GET and POST over libcurl's multi interface, pumped once per frame on the main thread (in the
// engine's input phase), so completions and their callbacks run on the main thread, on a later frame than
// the request. Only http:// and https:// addresses are accepted (redirects included); anything else
// completes with a connection error on the next pump, without touching the network.
//
//   auto request = http.Get(url, {.totalTimeoutSeconds = 5, .expectJson = true});
//   co_await WaitForHttp(request);                 // inside a routine
//   if (request->Ok()) Use(request->Body());
//
// Outcomes: Ok (a 1xx-3xx status and, when JSON is expected, a body that parses), ConnectionError (no
// answer: refused, unreachable, closed before a reply, TLS failure), ProtocolError (an HTTP error status,
// kept in Status()), DataError (the body is not JSON where JSON was expected, is larger than allowed, or
// cannot be decoded) and Timeout (the connect or the total time ran out).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace engine {

class Engine;

enum class HttpOutcome { Pending, Ok, ConnectionError, ProtocolError, DataError, Timeout };
std::string_view ToString(HttpOutcome outcome);

struct HttpOptions {
    double connectTimeoutSeconds = 5;
    double totalTimeoutSeconds = 10;
    std::vector<std::pair<std::string, std::string>> headers;
    bool expectJson = false;
    size_t maxBodyBytes = 8u << 20;
    int maxRedirects = 5;
};

class HttpRequest;
using HttpRequestPtr = std::shared_ptr<HttpRequest>;
using HttpCallback = std::function<void(const HttpRequest&)>;

// One request and, once done, its outcome. Shared between the client and whoever waits for it.
class HttpRequest {
public:
    const std::string& Url() const { return url_; }
    const std::string& Method() const { return method_; }
    bool IsDone() const { return outcome_ != HttpOutcome::Pending; }
    HttpOutcome Outcome() const { return outcome_; }
    bool Ok() const { return outcome_ == HttpOutcome::Ok; }
    long Status() const { return status_; }
    const std::string& Body() const { return body_; }
    // What went wrong, for the log (never the body).
    const std::string& Error() const { return error_; }
    // Ends a pending request without a callback; its outcome becomes ConnectionError ("cancelled").
    void Cancel();

private:
    friend class Http;
    std::string url_;
    std::string method_;
    HttpOutcome outcome_ = HttpOutcome::Pending;
    long status_ = 0;
    std::string body_;
    std::string error_;
    bool cancelRequested_ = false;
};

class Http {
public:
    // With an engine, Pump() runs in its input phase every frame; without one the owner pumps.
    explicit Http(Engine* engine = nullptr);
    ~Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    HttpRequestPtr Get(std::string url, HttpOptions options = {}, HttpCallback done = {});
    HttpRequestPtr Post(std::string url, std::string body, std::string contentType, HttpOptions options = {},
                        HttpCallback done = {});

    // Moves the transfers on and completes finished ones (callbacks run here, after every finished
    // transfer has been collected, so a callback may start new requests).
    void Pump();
    // Blocks up to `milliseconds` until a transfer has something to do (tools and tests waiting on the
    // network between frames).
    void WaitForActivity(int milliseconds);
    size_t PendingCount() const;

    // The options a caller starts from: the timeouts of the "http.*" settings when the platform made
    // this client, else the defaults of HttpOptions.
    const HttpOptions& Defaults() const { return defaults_; }
    void SetDefaults(HttpOptions defaults) { defaults_ = std::move(defaults); }

private:
    struct Impl;
    HttpRequestPtr Start(std::string method, std::string url, std::string body, std::string contentType,
                         HttpOptions options, HttpCallback done);
    std::unique_ptr<Impl> impl_;
    HttpOptions defaults_;
    ScopedConnection pump_;
};

// "http" or "https" address with a host: the only kind this program hands to the network or a browser.
bool IsHttpUrl(std::string_view url);
// True for https addresses, and for plain http to a loopback host (127.0.0.0/8, ::1, localhost).
bool IsHttpsOrLoopbackUrl(std::string_view url);

// Awaitable in a routine: resumes once the request is done.
inline detail::WaitAwaiter WaitForHttp(HttpRequestPtr request) {
    return WaitUntil([request = std::move(request)] { return !request || request->IsDone(); });
}

}  // namespace engine
