// Queries of the system: the temporary directory and a wireless interface's
// hardware address.
#include "base/system.h"

#include <stdio.h>
#include <string.h>

#include "tavo/base.h"

namespace tavo {

int read_mac_addr_file(const char *name, unsigned char *addr) {
  memset(addr, 0, 8);
  FILE *f = fopen(name, "r");
  if (!f) return -1;
  unsigned int b[6];
  const int n =
      fscanf(f, "%02x:%02x:%02x:%02x:%02x:%02x", &b[0], &b[1], &b[2], &b[3], &b[4], &b[5]);
  fclose(f);
  if (n != 6) return -1;
  for (int i = 0; i < 6; i++) addr[i] = static_cast<unsigned char>(b[i]);
  return 0;
}

}  // namespace tavo

extern "C" {

TAVO_API int tavo_get_temp_path(char *path) {
  memcpy(path, "/tmp/", 6);
  return 5;
}

TAVO_API int tavo_get_mac_addr(int index, unsigned char *addr) {
  // The longest name, for index INT_MIN, takes 39 bytes with its terminator.
  char name[80];
  snprintf(name, sizeof name, "/sys/class/net/wlan%d/address", index);
  return tavo::read_mac_addr_file(name, addr);
}

}  // extern "C"
