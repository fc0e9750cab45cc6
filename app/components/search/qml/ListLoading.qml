// The spinner under a search tab's rows while a further page loads (24), or alone while the first one does (36).
import QtQuick
import Korvella.Design

Item {
    property real size: 24
    implicitWidth: spinner.implicitWidth
    implicitHeight: spinner.implicitHeight
    LoadingIndicator2 { id: spinner; objectName: "listLoading"; anchors.centerIn: parent; size: parent.size }
}
