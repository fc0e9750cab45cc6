# The message items of the rows (images, media grids, voice clips, files, stickers, calls, check-ins, rich
# text): their decisions as a plain library, their views in Korvella.Im.
korvella_library(app_im_item_rules
  SOURCES message_items/item_rules.h message_items/item_rules.cpp
  PUBLIC_DEPS Qt6::Gui nlohmann_json::nlohmann_json)

korvella_test(app_im_item_rules_tests SOURCES message_items/tests/item_rules_test.cpp DEPS app_im_item_rules)
