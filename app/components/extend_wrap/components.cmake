# Run and column layouts: a wrap of tags limited to three runs, and a column as wide as its widest child.
list(APPEND components_sources extend_wrap/src/flow_layouts.h extend_wrap/src/flow_layouts.cpp
  extend_wrap/src/flow_items.h extend_wrap/src/flow_items.cpp)
list(APPEND components_qml extend_wrap/qml/ExtendedWrap.qml)
