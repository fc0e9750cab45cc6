// The end-of-list loading row: a small ring at the centre of a full-width row.
import QtQuick
import Korvella.Design

Item {
    objectName: "listLoadingView"
    implicitWidth: parent ? parent.width : 100
    implicitHeight: 44
    LoadingIndicator {
        anchors.centerIn: parent
        size: 20
    }
}
