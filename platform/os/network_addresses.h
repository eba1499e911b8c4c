// The addresses by which other devices on the network reach this computer: what a teacher tells the
// pupils to type when the teachers' tool serves the class.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The IPv4 addresses of the network interfaces that are up, the loopback left out, in the system's
// order; empty when the computer is on no network.
std::vector<std::string> networkAddresses();

}  // namespace platform
