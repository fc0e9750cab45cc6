// Under the last page of a search tab.
import QtQuick
import Korvella.Design
import Korvella.L10n

Item {
    implicitHeight: label.implicitHeight + 24
    Text {
        id: label
        objectName: "noMoreData"
        anchors.centerIn: parent
        text: Tr.noMoreData
        font.pixelSize: 12
        color: Theme.tokens.colors.text04
    }
}
