// A library whose start-up code spans several pages, to see them handed back once it has loaded.
namespace {

int runs = 0;

// Three pages of start-up code; the jump runs past the padding.
__attribute__((constructor, section(".text.startup"), noinline)) void startUp() {
  asm volatile("jmp 1f\n.skip 12288, 0x90\n1:");
  ++runs;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) const void* startupCodeAt() {
  return reinterpret_cast<const void*>(&startUp);
}

// Runs the start-up code again: after its pages were handed back it must still run as it did.
extern "C" __attribute__((visibility("default"))) int runStartupAgain() {
  startUp();
  return runs;
}
