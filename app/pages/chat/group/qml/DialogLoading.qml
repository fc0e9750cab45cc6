// The small spinner of lists inside sheets and dialogs.
import QtQuick
import Korvella.Design

Item {
    objectName: "dialogLoading"
    width: 25
    height: 25
    LoadingIndicator {
        anchors.centerIn: parent
        size: 25
        strokeWidth: 2
        color: Theme.tokens.colors.icon04
    }
}
