/* A C program that uses an installed copy of the library. */
#include <stdio.h>
#include <tavo.h>

int main(void) {
  const unsigned char bytes[2] = {0xA5, 0xFF};
  tavo_bsr bsr;
  tavo_bsr_init(&bsr, bytes, 2, NULL);
  return tavo_bsr_read(&bsr, 4) == 0xA && tavo_floor_log2(32) == 5 ? 0 : 1;
}
