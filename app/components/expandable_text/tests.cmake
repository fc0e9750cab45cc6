korvella_test(components_text_segments_tests SOURCES expandable_text/tests/text_segments_test.cpp
  DEPS app_components ICU::uc)
