// Fills its space with one colour and spins in the centre while content loads.
import QtQuick
import Korvella.Design

Rectangle {
    objectName: "loadingWidget"
    color: Theme.tokens.colors.background01

    LoadingIndicator {
        objectName: "loadingSpinner"
        anchors.centerIn: parent
        size: 25
        strokeWidth: 2
        color: Theme.tokens.colors.icon04
    }
}
