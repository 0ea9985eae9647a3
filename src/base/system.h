// Internal pieces of the system queries, reachable by the tests.
#ifndef TAVO_SRC_BASE_SYSTEM_H
#define TAVO_SRC_BASE_SYSTEM_H

namespace tavo {

// Scans a hardware-address file ("xx:xx:xx:xx:xx:xx") into addr[0..5] and zeroes
// addr[6..7]; 0 on success, -1 (all 8 bytes zero) when the file is missing or does
// not hold six hexadecimal fields.
int read_mac_addr_file(const char *name, unsigned char *addr);

}  // namespace tavo

#endif  // TAVO_SRC_BASE_SYSTEM_H
