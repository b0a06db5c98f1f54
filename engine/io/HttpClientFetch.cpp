// HttpClient in a page: the browser's fetch carries the transfers, so no
// thread of ours runs them. The limits are the desktop's: the whole transfer
// is bounded by totalTimeoutMs (the browser has no separate connect phase to
// bound), a body past maxBodyBytes is abandoned as a failure, and redirects
// are followed only when maxRedirects allows any (the browser caps their
// number itself and does not count them for us). A transfer that began on
// https and ended on plain http is refused, as the desktop refuses it.
// Completions reach the game through MainThreadQueue, as on the desktop.
#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>

#include "engine/base/SingletonRegistry.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/io/HttpClient.h"
#include "engine/io/HttpRequestRules.h"

namespace engine {

struct HttpClient::Transfer {
    int id = 0;
    HttpRequest request;
    Callback done;
    HttpLimits limits;
};

namespace {

HttpClient* instance = nullptr;
int lastTransferId = 0;

// Transfers the browser is running, by id; their owner is the client.
std::map<int, HttpClient::Transfer*>& inFlight() {
    static std::map<int, HttpClient::Transfer*> transfers;
    return transfers;
}

// Headers go over as one text, a line each; isSafeHeader has ruled out
// line breaks inside them.
std::string joinedHeaders(const std::vector<std::string>& headers) {
    std::string joined;
    for (const std::string& header : headers) joined += header + "\n";
    return joined;
}

}  // namespace

// clang-format off
EM_JS(void, engine_fetch_start, (int id, int post, const char* urlText, const char* headerText,
                                  const char* bodyData, int bodyLength, int totalTimeoutMs,
                                  double maxBodyBytes, int followRedirects), {
    const url = UTF8ToString(urlText);
    const headers = new Headers();
    for (const line of UTF8ToString(headerText).split("\n")) {
        const colon = line.indexOf(":");
        if (colon > 0) {
            try { headers.append(line.slice(0, colon).trim(), line.slice(colon + 1).trim()); } catch (e) {}
        }
    }
    const body = post ? HEAPU8.slice(bodyData, bodyData + bodyLength) : undefined;
    const controller = new AbortController();
    let timedOut = false;
    const timer = setTimeout(() => { timedOut = true; controller.abort(); }, totalTimeoutMs);
    const finish = (ok, status, bytes, error) => {
        clearTimeout(timer);
        const length = bytes ? bytes.length : 0;
        const at = length ? _engine_fetch_buffer(length) : 0;
        if (at) HEAPU8.set(bytes, at);
        const errorLength = lengthBytesUTF8(error) + 1;
        const errorAt = _engine_fetch_buffer(errorLength);
        stringToUTF8(error, errorAt, errorLength);
        _engine_fetch_done(id, ok, status, at, length, errorAt);
    };
    const read = async () => {
        const response = await fetch(url, { method: post ? "POST" : "GET", headers, body,
                                            signal: controller.signal, credentials: "omit",
                                            redirect: followRedirects ? "follow" : "error" });
        if (url.toLowerCase().startsWith("https:") && response.url.toLowerCase().startsWith("http:")) {
            controller.abort();
            return finish(0, 0, null, "refused a redirect away from https");
        }
        const chunks = [];
        let total = 0;
        const reader = response.body ? response.body.getReader() : null;
        while (reader) {
            const { done, value } = await reader.read();
            if (done) break;
            total += value.length;
            if (total > maxBodyBytes) {
                controller.abort();
                return finish(0, response.status, null, "response body larger than the limit");
            }
            chunks.push(value);
        }
        const all = new Uint8Array(total);
        let offset = 0;
        for (const chunk of chunks) { all.set(chunk, offset); offset += chunk.length; }
        finish(1, response.status, all, "");
    };
    read().catch(e => finish(0, 0, null, timedOut ? "timed out" : String(e && e.message || e)));
});
// clang-format on

// The browser hands a finished transfer's bytes over in memory it asks for
// here; engine_fetch_done frees it.
extern "C" EMSCRIPTEN_KEEPALIVE void* engine_fetch_buffer(int bytes) {
    return std::malloc(std::size_t(bytes));
}

extern "C" EMSCRIPTEN_KEEPALIVE void engine_fetch_done(int id, int ok, int status, char* body, int length,
                                                       char* error) {
    HttpResponse response;
    response.succeeded = ok != 0;
    response.statusCode = status;
    if (response.succeeded && body) response.body.assign(body, std::size_t(length));
    if (!response.succeeded) response.error = error ? error : "failed";
    std::free(body);
    std::free(error);
    auto found = inFlight().find(id);
    if (found == inFlight().end()) return;  // the client went meanwhile
    HttpClient::Transfer* transfer = found->second;
    inFlight().erase(found);
    // Delivered in a later frame, inside runPending, as on the desktop.
    HttpClient::deliverFinished(transfer, std::move(response));
}

HttpClient& HttpClient::getInstance() {
    MainThreadQueue::getInstance();
    if (!instance) {
        instance = new HttpClient();
        SingletonRegistry::add(&HttpClient::destroyInstance);
    }
    return *instance;
}

void HttpClient::destroyInstance() {
    delete instance;
    instance = nullptr;
}

HttpClient::HttpClient() : alive_(std::make_shared<std::atomic<bool>>(true)) {}

HttpClient::~HttpClient() {
    alive_->store(false);
    // Transfers still running deliver to nobody: the browser's answer finds
    // no id.
    inFlight().clear();
    incoming_.clear();
}

void HttpClient::setLimits(const HttpLimits& limits) {
    limits_ = limits;
}

HttpLimits HttpClient::getLimits() const {
    return limits_;
}

void HttpClient::deliverFinished(Transfer* finished, HttpResponse response) {
    if (!instance) return;
    auto owned = std::find_if(instance->incoming_.begin(), instance->incoming_.end(),
                              [finished](const std::unique_ptr<Transfer>& t) { return t.get() == finished; });
    if (owned == instance->incoming_.end()) return;
    std::unique_ptr<Transfer> transfer = std::move(*owned);
    instance->incoming_.erase(owned);
    MainThreadQueue::getInstance().post([alive = instance->alive_,
                                         cancellation = transfer->request.cancellation,
                                         done = std::move(transfer->done), response = std::move(response)] {
        const bool cancelled = cancellation && cancellation->load();
        if (alive->load() && !cancelled && done) done(response);
    });
}

void HttpClient::send(HttpRequest request, Callback done) {
    auto transfer = std::make_unique<Transfer>();
    transfer->id = ++lastTransferId;
    transfer->request = std::move(request);
    transfer->done = std::move(done);
    transfer->limits = transfer->request.limits.value_or(limits_);
    std::string refusal;
    if (!http_rules::hasAllowedScheme(transfer->request.url))
        refusal = "only http and https URLs are fetched";
    for (const std::string& header : transfer->request.headers) {
        if (!http_rules::isSafeHeader(header)) refusal = "invalid header";
    }
    Transfer* running = transfer.get();
    incoming_.push_back(std::move(transfer));
    if (!refusal.empty()) {
        // Reported the same way as a transport error, never synchronously.
        HttpResponse response;
        response.error = refusal;
        deliverFinished(running, std::move(response));
        return;
    }
    inFlight()[running->id] = running;
    const HttpRequest& sent = running->request;
    const std::string headers = joinedHeaders(sent.headers);
    engine_fetch_start(running->id, sent.method == HttpRequest::Method::Post, sent.url.c_str(),
                       headers.c_str(), sent.body.data(), int(sent.body.size()),
                       int(running->limits.totalTimeoutMs), double(running->limits.maxBodyBytes),
                       running->limits.maxRedirects > 0);
}

}  // namespace engine
