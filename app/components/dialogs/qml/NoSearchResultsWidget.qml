// A search found nothing: the caller's text, else the standard sentence; no title, no button.
import QtQuick
import Korvella.L10n
import Korvella.Components

EmptyView {
    objectName: "noSearchResults"
    property string message: ""
    property bool bottomSafeArea: true
    illustration: "Search"
    text: message.length > 0 ? message : Tr.noSearchResults
}
