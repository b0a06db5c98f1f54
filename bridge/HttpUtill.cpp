/*
 * Sends GET and POST requests through one shared path and turns each response into a flag and a
 * JSON value for the caller. Both public senders fill in a request and pass it to send, which adds
 * the header, limits, cancellation flag and certificates, wraps the caller's function with
 * setCallback and hands both to the client. The retry dialog stands apart from this path and
 * leaves resending to the function it is given.
 */
#include "bridge/HttpUtill.h"

#include "common/LocalizedString.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "toolkit/DialogBase.h"
#include "toolkit/ExDialog.h"

engine::HttpRequest HttpUtill::getRequest(std::string url, const Done& done, const Options& options) {
    engine::HttpRequest request;
    request.url = std::move(url);
    return send(std::move(request), done, options);
}

engine::HttpRequest HttpUtill::postRequest(std::string url, std::string body, const Done& done,
                                           const Options& options) {
    engine::HttpRequest request;
    request.method = engine::HttpRequest::Method::Post;
    request.url = std::move(url);
    request.body = std::move(body);
    return send(std::move(request), done, options);
}

engine::HttpRequest HttpUtill::send(engine::HttpRequest request, const Done& done, const Options& options) {
    request.headers = {"Content-Type: application/json"};
    request.limits = options.limits;
    if (options.waiter) request.cancellation = options.waiter->flag();
    request.trustedCertificates = options.trustedCertificates;
    engine::HttpClient::Callback handle = setCallback(&request, done);
    if (options.errorStatusIsNoAnswer) {
        // Wraps the normal handler and swaps the response for a blank one before parsing. A 404
        // with a JSON body thus reaches the caller as false and null, while a 204 passes through
        // unchanged.
        handle = [handle = std::move(handle)](const engine::HttpResponse& response) {
            const bool answered = response.statusCode >= 200 && response.statusCode <= 299;
            handle(answered ? response : engine::HttpResponse{});
        };
    }
    engine::HttpClient::getInstance().send(request, std::move(handle));
    return request;
}

engine::HttpClient::Callback HttpUtill::setCallback(const engine::HttpRequest* request, const Done& done) {
    // The request is tested here but not captured, so the callback may outlive it.
    if (!request) return nullptr;
    return [done](const engine::HttpResponse& response) {
        bool ok = response.succeeded && response.statusCode == 200;
        std::string error;
        engine::Json value = engine::Json::parse(response.body, &error);
        if (!error.empty()) {
            ok = false;
            // Whatever a failed parse returned is dropped, so the caller sees a plain null.
            value = engine::Json();
        } else {
            ok = ok && checkSuccess(value);
        }
        if (done) done(ok, value);
    };
}

bool HttpUtill::checkSuccess(const engine::Json& value) {
    // The service's "reason" says why it failed; nothing here shows it.
    return value["result"].is_string() && value["result"].string_value() == "success";
}

void HttpUtill::showRetryDialog(std::function<void()> retry) {
    engine::Director* director = engine::Director::peekInstance();
    engine::Scene* scene = director ? director->getRunningScene() : nullptr;
    if (!scene) return;
    std::map<std::string, engine::Json> templete = ExDialog::getTempleteJSON(exDialog::TEMPLETE_RETRY);
    templete["btn_frame_border"] = 1;
    exDialog::DialogBase* dialog = ExDialog::showDialog(scene, engine::Json(templete));
    if (!dialog) return;
    dialog->btn1Callback = [dialog, retry = std::move(retry)] {
        // Closing comes last because it may free the dialog and, with it, this callback.
        if (retry) retry();
        ExDialog::closeDialog(dialog);
    };
}
