/*
 * Binds an IPv4 socket to a given local address; the port stays zero, which lets the system pick a
 * free one.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "tests/teacher/serve_client.h"

namespace teacher::testing {

void bindToAddress(socket_t sock, const std::string& address) {
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, address.c_str(), &local.sin_addr);
    ::bind(sock, reinterpret_cast<const sockaddr*>(&local), sizeof local);
}

}  // namespace teacher::testing
