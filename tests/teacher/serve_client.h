// A pupil's device as the tests of `serve` play it: an HTTP client (cpp-httplib's) on 127.0.0.1 that
// connects from an address of its own in the loopback range (127.0.0.N), as each device of a class
// has its own, and sends records the way the page does.
#pragma once

#include <httplib.h>

#include <string>
#include <string_view>

namespace teacher::testing {

// Binds the socket, before it connects, to the IPv4 address given (one file per system).
void bindToAddress(socket_t sock, const std::string& address);

inline void connectFrom(httplib::Client& client, const std::string& address) {
    client.set_socket_options([address](socket_t sock) { bindToAddress(sock, address); });
}

inline httplib::Result sendRecord(httplib::Client& client, std::string_view id, const std::string& record) {
    return client.Post("/records", {{"X-Record-Id", std::string(id)}}, record, "application/octet-stream");
}

}  // namespace teacher::testing
