# Long material shown shortened until asked: the expandable text and content, and the text parser.
find_package(ICU REQUIRED COMPONENTS uc)
list(APPEND components_sources expandable_text/src/text_segments.h expandable_text/src/text_segments.cpp
  expandable_text/src/expandable_text_item.h expandable_text/src/expandable_text_item.cpp)
list(APPEND components_qml expandable_text/qml/ExpandableText.qml expandable_text/qml/ExpandableContentWidget.qml
  expandable_text/qml/BottomExpandButton.qml expandable_text/qml/BottomRightExpandButton.qml)
list(APPEND components_deps ICU::uc)
