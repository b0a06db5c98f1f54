#include "engine/io/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/base/SingletonRegistry.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/io/HttpRequestRules.h"

namespace engine {

namespace {

std::mutex instanceMutex;

// How long the worker sleeps at most before it looks for cancelled requests.
constexpr int kCancelCheckMs = 100;
HttpClient* instance = nullptr;

}  // namespace

struct HttpClient::Transfer {
    HttpRequest request;
    Callback done;
    HttpLimits limits;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::string body;
    bool bodyTooLarge = false;

    [[nodiscard]] bool isCancelled() const { return request.cancellation && request.cancellation->load(); }
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headerList);
    }

    static size_t onBody(char* data, size_t size, size_t count, void* self) {
        auto* transfer = static_cast<Transfer*>(self);
        const size_t bytes = size * count;
        if (transfer->body.size() + bytes > transfer->limits.maxBodyBytes) {
            transfer->bodyTooLarge = true;
            return 0;  // makes curl stop with a write error
        }
        transfer->body.append(data, bytes);
        return bytes;
    }

    // Empty on success, else why the request cannot be sent.
    std::string configure() {
        if (!http_rules::hasAllowedScheme(request.url)) return "only http and https URLs are fetched";
        for (const std::string& header : request.headers) {
            if (!http_rules::isSafeHeader(header)) return "invalid header";
        }
        easy = curl_easy_init();
        if (!easy) return "out of memory";
        for (const std::string& header : request.headers)
            headerList = curl_slist_append(headerList, header.c_str());
        // A large POST would otherwise wait a second for "100 Continue".
        headerList = curl_slist_append(headerList, "Expect:");

        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // What came over TLS must not be handed on in the clear.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR,
                         http_rules::isHttps(request.url) ? "https" : "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, long(limits.maxRedirects));
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!request.trustedCertificates.empty()) {
            curl_easy_setopt(easy, CURLOPT_CAINFO, request.trustedCertificates.c_str());
            curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
        }
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxBodyBytes));
        // Signals are process-wide; time-outs must not use them from a thread.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
        if (request.method == HttpRequest::Method::Post) {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
        }
        return {};
    }

    HttpResponse responseFor(CURLcode result) {
        HttpResponse response;
        if (easy) curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.statusCode);
        if (result == CURLE_OK) {
            response.succeeded = true;
            response.body = std::move(body);
            return response;
        }
        if (bodyTooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            response.error = "response body larger than the limit";
        } else if (result == CURLE_OPERATION_TIMEDOUT) {
            response.error = "timed out";
        } else if (result == CURLE_UNSUPPORTED_PROTOCOL && http_rules::isHttps(request.url)) {
            response.error = "refused a redirect away from https";
        } else {
            response.error = errorText[0] ? errorText : curl_easy_strerror(result);
        }
        return response;
    }
};

HttpClient& HttpClient::getInstance() {
    // The workers post to the main-thread queue: it exists first, so the
    // registry stops the workers before the queue goes.
    MainThreadQueue::getInstance();
    std::lock_guard lock(instanceMutex);
    if (!instance) {
        instance = new HttpClient();
        SingletonRegistry::add(&HttpClient::destroyInstance);
    }
    return *instance;
}

void HttpClient::destroyInstance() {
    std::lock_guard lock(instanceMutex);
    delete instance;
    instance = nullptr;
}

HttpClient::HttpClient() : alive_(std::make_shared<std::atomic<bool>>(true)) {
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    worker_ = std::thread([this] { run(); });
}

HttpClient::~HttpClient() {
    alive_->store(false);
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
    worker_.join();
    // Requests never started are destroyed here, on the caller's (main) thread.
    incoming_.clear();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpClient::setLimits(const HttpLimits& limits) {
    std::lock_guard lock(mutex_);
    limits_ = limits;
}

HttpLimits HttpClient::getLimits() const {
    std::lock_guard lock(mutex_);
    return limits_;
}

void HttpClient::send(HttpRequest request, Callback done) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->done = std::move(done);
    {
        std::lock_guard lock(mutex_);
        transfer->limits = transfer->request.limits.value_or(limits_);
        incoming_.push_back(std::move(transfer));
    }
    if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void HttpClient::run() {
    auto* multi = static_cast<CURLM*>(multi_);
    std::map<CURL*, std::unique_ptr<Transfer>> running;

    auto deliver = [this](std::unique_ptr<Transfer> transfer, HttpResponse response) {
        // The callback travels inside the posted task, so it is run and
        // destroyed on the main thread; the flag drops it once we are gone.
        MainThreadQueue::getInstance().post([alive = alive_, cancellation = transfer->request.cancellation,
                                             done = std::move(transfer->done),
                                             response = std::move(response)] {
            const bool cancelled = cancellation && cancellation->load();
            if (alive->load() && !cancelled && done) done(response);
        });
        // The rest of the transfer (curl handles, buffers) owns nothing of the
        // game's and can go here.
    };

    for (;;) {
        std::vector<std::unique_ptr<Transfer>> started;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            started.swap(incoming_);
        }
        for (auto& transfer : started) {
            if (transfer->isCancelled()) {
                deliver(std::move(transfer), HttpResponse{});
                continue;
            }
            const std::string refusal = multi ? transfer->configure() : "no transfer engine";
            if (!refusal.empty()) {
                HttpResponse response;
                response.error = refusal;
                deliver(std::move(transfer), std::move(response));
                continue;
            }
            CURL* easy = transfer->easy;
            if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
                HttpResponse response = transfer->responseFor(CURLE_FAILED_INIT);
                deliver(std::move(transfer), std::move(response));
                continue;
            }
            running.emplace(easy, std::move(transfer));
        }
        if (!multi) continue;

        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            auto found = running.find(message->easy_handle);
            if (found == running.end()) continue;
            std::unique_ptr<Transfer> transfer = std::move(found->second);
            running.erase(found);
            curl_multi_remove_handle(multi, transfer->easy);
            HttpResponse response = transfer->responseFor(message->data.result);
            deliver(std::move(transfer), std::move(response));
        }
        // A waiter that withdrew cannot wake us, so its transfers are looked
        // at after every wait; their completion is still posted, only to
        // destroy the callback on the main thread.
        for (auto it = running.begin(); it != running.end();) {
            if (!it->second->isCancelled()) {
                ++it;
                continue;
            }
            std::unique_ptr<Transfer> transfer = std::move(it->second);
            it = running.erase(it);
            curl_multi_remove_handle(multi, transfer->easy);
            deliver(std::move(transfer), HttpResponse{});
        }
        // Sleeps until a socket is ready, a time-out is due, send() or the
        // destructor wakes us, or it is time to look for withdrawn waiters.
        curl_multi_poll(multi, nullptr, 0, kCancelCheckMs, nullptr);
    }

    // Abandoned transfers go back to the destructor, which runs on the main
    // thread, so their callbacks are destroyed there.
    std::lock_guard lock(mutex_);
    for (auto& [easy, transfer] : running) {
        curl_multi_remove_handle(multi, easy);
        incoming_.push_back(std::move(transfer));
    }
}

}  // namespace engine
