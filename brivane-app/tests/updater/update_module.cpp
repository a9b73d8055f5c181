// A stand-in update module for tests: a controller that counts its checks.
// Built with BRIVANE_UPDATE_WITHOUT_CHECK it lacks the check entry point.

namespace {
struct TestController {
    int checks = 0;
};
}  // namespace

extern "C" {

__attribute__((visibility("default"))) void* brivane_update_start_controller() {
    static TestController controller;
    return &controller;
}

#ifndef BRIVANE_UPDATE_WITHOUT_CHECK
__attribute__((visibility("default"))) void brivane_update_check(void* controller) {
    ++static_cast<TestController*>(controller)->checks;
}
#endif

// For tests: how many checks the controller was asked for.
__attribute__((visibility("default"))) int brivane_update_test_checks(void* controller) {
    return static_cast<TestController*>(controller)->checks;
}
}
