// The touch form's divider, 72 in from the left. Made by the row's DmRowItem only while shown.
import QtQuick
import Korvella.Design

Rectangle { color: Theme.tokens.colors.line03 }
