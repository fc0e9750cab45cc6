/* The operations of libapp_core_lib and its C entry points. The library and
 * the bridge both compile this header; its content hash is generated from it,
 * so a library built from another version is refused at load time. */
#ifndef KORVELLA_APP_CORE_OPS_H
#define KORVELLA_APP_CORE_OPS_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Operation ids. Arguments in wire order; keys are conversation secrets. */
enum AppCoreOp {
  APP_CORE_OP_DECRYPT_FILE = 3,   /* key, source path, destination path -> none (async) */
  APP_CORE_OP_DECRYPT_TEXT = 4,   /* key, ciphertext string -> plaintext string (sync) */
  APP_CORE_OP_ENCRYPT_BYTES = 5,  /* key, bytes -> ciphertext bytes (async) */
  APP_CORE_OP_ENCRYPT_FILE = 6,   /* key, source path, destination path -> none (async) */
  APP_CORE_OP_ENCRYPT_TEXT = 7,   /* key, plaintext string -> ciphertext string (sync) */
  APP_CORE_OP_INITIALISE = 9,     /* none -> none (async) */
  APP_CORE_OP_COMPRESS_FILE = 10, /* path, optional u32 min width, optional u32 min height -> bytes (async) */
  APP_CORE_OP_COMPRESS_BYTES = 11 /* bytes, optional u32 min width, optional u32 min height -> bytes (async) */
};

/* First byte of every result buffer. */
enum AppCoreOutcome {
  APP_CORE_OK = 0,            /* the operation's value follows */
  APP_CORE_FAILED = 1,        /* a string (the message) follows */
  APP_CORE_STREAM_CLOSED = 2, /* nothing follows */
  APP_CORE_PANIC = 3          /* a string (the message) follows */
};

/* Encodings, machine byte order: string and bytes are an int32 length and the
 * bytes (UTF-8 for strings); an optional u32 is a byte 1 then 4 bytes, or a
 * byte 0; a boolean is one byte 0 or 1. */

typedef struct AppCoreResult {
  uint8_t* data;
  int32_t length;
} AppCoreResult;

/* Called from library threads with a result that is valid only during the call. */
typedef void (*AppCorePostFn)(int64_t port, const uint8_t* data, int32_t length, void* context);

/* An argument buffer of `length` bytes. Dispatching hands it to the library,
 * which frees it. */
uint8_t* app_core_alloc(int32_t length);
/* Runs a synchronous operation (4 or 7) on the calling thread. The result is
 * released with app_core_free_result. */
AppCoreResult app_core_dispatch_sync(int32_t op, uint8_t* args, int32_t length);
/* Runs an operation on a library thread; its result goes to `port` through the post function. */
void app_core_dispatch_async(int64_t port, int32_t op, uint8_t* args, int32_t length);
void app_core_free_result(uint8_t* data, int32_t length);
uint32_t app_core_content_hash(void);
void app_core_set_post(AppCorePostFn post, void* context);
/* Waits for running operations; later asynchronous calls fail at once. */
void app_core_shutdown(void);

#ifdef __cplusplus
}
#endif

#endif
