// Preference stores against the loopback service and a real database.
#include "business_layer/src/providers/preferences/tests/prefs_test_support.h"
