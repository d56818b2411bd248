#pragma once
// A collection server on 127.0.0.1 for the upload tests: it takes POSTed batches, records every event it
// was sent (copies included) and answers 200, or 503 while told to be unavailable. It can be stopped and
// started again on the same port, so a test sees the port refuse and then accept.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace testing_support {

class TestCollector {
public:
    ~TestCollector() { Stop(); }

    // Listens on `port` (0: any free one) and returns the port.
    int Start(int port = 0) {
        Stop();
        server_ = std::make_unique<httplib::Server>();
        server_->set_keep_alive_max_count(1);
        server_->Post("/events", [this](const httplib::Request& req, httplib::Response& res) {
            ++requests_;
            if (unavailable_) {
                res.status = 503;
                res.set_content(R"({"error":"try later"})", "application/json");
                return;
            }
            const auto body = nlohmann::json::parse(req.body, nullptr, false);
            if (body.is_object() && body.value("events", nlohmann::json::array()).size() > maxEvents_) {
                res.status = 413;
                return;
            }
            std::lock_guard lock(mutex_);
            if (body.is_object()) {
                apiKeys_.push_back(body.value("api_key", ""));
                for (const auto& event : body.value("events", nlohmann::json::array()))
                    events_.push_back(event);
            }
            res.set_content(R"({"code":200})", "application/json");
        });
        port_ = port == 0 ? server_->bind_to_any_port("127.0.0.1")
                          : (server_->bind_to_port("127.0.0.1", port) ? port : -1);
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        for (int i = 0; i < 2000 && !server_->is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return port_;
    }
    void Stop() {
        if (!server_)
            return;
        server_->stop();
        if (thread_.joinable())
            thread_.join();
        server_.reset();
    }
    void SetUnavailable(bool unavailable) { unavailable_ = unavailable; }
    // Batches of more events are answered 413.
    void SetMaxEvents(size_t maxEvents) { maxEvents_ = maxEvents; }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/events"; }
    int Requests() const { return requests_; }
    std::vector<nlohmann::json> Events() const {
        std::lock_guard lock(mutex_);
        return events_;
    }
    std::vector<std::string> ApiKeys() const {
        std::lock_guard lock(mutex_);
        return apiKeys_;
    }

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = -1;
    std::atomic<bool> unavailable_{false};
    std::atomic<int> requests_{0};
    std::atomic<size_t> maxEvents_{1000000};
    mutable std::mutex mutex_;
    std::vector<nlohmann::json> events_;
    std::vector<std::string> apiKeys_;
};

}  // namespace testing_support
