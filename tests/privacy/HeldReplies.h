#pragma once
// A server's reply slower than any timeout: the handler holds its answer until the test ends (or 10 s).
// Declare it after the server, so it lets go before the server stops and waits for its handlers.

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

namespace privacy_testing {

class HeldReplies {
public:
    ~HeldReplies() { ReleaseAll(); }

    httplib::Server::Handler Handler(std::string body) {
        return [this, body = std::move(body)](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            released_.wait_for(lock, std::chrono::seconds(10), [this] { return release_; });
            res.set_content(body, "application/json");
        };
    }
    void ReleaseAll() {
        {
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

}  // namespace privacy_testing
