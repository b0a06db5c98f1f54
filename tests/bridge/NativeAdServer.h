#pragma once
// NativeAdServer: runs tools/native-ad-server on a loopback port for one test
// and stops it when destroyed (its standard input is a pipe we hold, so it
// also stops if the test process dies). stats() asks it, synchronously, how
// often it was called. Made with TLS, it also serves over TLS on a second
// port, with a certificate of its own that certificates() names.
#include <sys/types.h>

#include <memory>
#include <string>

#include "engine/io/Json.h"
#include "tests/support/TempDir.h"

class NativeAdServer {
public:
    enum class Tls { Off, On };
    explicit NativeAdServer(Tls tls = Tls::Off);
    ~NativeAdServer();
    NativeAdServer(const NativeAdServer&) = delete;
    NativeAdServer& operator=(const NativeAdServer&) = delete;

    [[nodiscard]] bool started() const { return port_ > 0; }
    [[nodiscard]] std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // The endpoint, up to "frameid=", answering in `mode` (see the server).
    [[nodiscard]] std::string endpoint(const std::string& mode, double delaySeconds = 0) const;
    // {"requests", "impressions", "images", "frameids"}; null when it cannot be read.
    [[nodiscard]] engine::Json stats() const;
    // The PEM file a client trusts to reach the TLS port; empty without TLS.
    [[nodiscard]] std::string certificates() const { return tls_ ? tls_->path() + "cert.pem" : ""; }

private:
    std::unique_ptr<testing_support::TempDir> tls_;
    pid_t pid_ = -1;
    int input_ = -1;
    int port_ = 0;
};
