// The unread dot of list rows: 6 px in the error colour.
import QtQuick
import Korvella.Design

Rectangle {
    width: 6
    height: 6
    radius: 3
    color: Theme.tokens.colors.schemesError
}
