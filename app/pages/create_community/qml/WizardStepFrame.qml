// One step's dialog frame: 480 wide, its own height cap, the close control at the top right.
import QtQuick
import Korvella.Design
import Korvella.CreateCommunity

Rectangle {
    id: frame
    property int heightCap: 700
    property bool closable: true
    // The route this step shows when it is a page of its own (a mobile browser); not routed inside the dialog.
    readonly property alias route: routeStep
    signal closeRequested()
    default property alias content: body.data
    width: 480
    height: Math.min(parent ? parent.height : heightCap, heightCap)
    radius: 16
    color: Theme.tokens.colors.fill04
    clip: true

    CreateCommunityRouteStep { id: routeStep }
    // A screen made inside a page's own loader is joined to the page a turn later: look again then.
    function findPage() {
        for (let p = frame.parent; p; p = p.parent)
            if (p.objectName && p.objectName.indexOf("page_") === 0) { routeStep.pageKey = p.pageKey; return true }
        return false
    }
    Component.onCompleted: if (!findPage()) Qt.callLater(findPage)

    Item {
        id: body
        anchors { fill: parent; margins: 32 }
    }
    MouseArea {
        objectName: "wizardClose"
        visible: frame.closable
        width: 28
        height: 28
        anchors { top: parent.top; right: parent.right; topMargin: 16; rightMargin: 16 }
        cursorShape: Qt.PointingHandCursor
        onClicked: frame.closeRequested()
        KvlIcon { anchors.centerIn: parent; codePoint: 0xF1A6; size: 20; color: Theme.tokens.colors.text01 }
    }
}
