korvella_test(components_link_preview_tests SOURCES link_preview/tests/link_preview_test.cpp
  DEPS app_components bl_link_preview_state bl_l10n Qt6::Test)
