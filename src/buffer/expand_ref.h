// Reference row primitives of edge replication: the definitions of
// tavo_imgb_expand_ver, _ver_16 and _hor (tavo/buffer.h states what each writes).
#ifndef TAVO_SRC_BUFFER_EXPAND_REF_H
#define TAVO_SRC_BUFFER_EXPAND_REF_H

namespace tavo::buffer::ref {

void expand_ver(const void *src, void *dst, int rows, int stride, int len);
void expand_ver_16(const void *src, void *dst, int rows, int stride, int len);
void expand_hor(const void *src, void *dst, int len, int count);

}  // namespace tavo::buffer::ref

#endif  // TAVO_SRC_BUFFER_EXPAND_REF_H
