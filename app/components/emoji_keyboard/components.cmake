# The emoji keyboard: the composer's and the image editor's, so it lives with the shared widgets. Its pictures are
# the message library's resources, linked by whoever shows it.
list(APPEND components_sources emoji_keyboard/src/emoji_keyboard.h emoji_keyboard/src/emoji_keyboard.cpp)
list(APPEND components_qml emoji_keyboard/EmojiKeyboard.qml)
list(APPEND components_deps app_inlines)
