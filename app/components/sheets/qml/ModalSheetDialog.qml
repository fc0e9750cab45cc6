// The modal-sheet route on the desktop: its top bar, content and bottom bar in a dialog card.
import QtQuick
import Korvella.Design
import Korvella.Components

FocusScope {
    id: host
    objectName: "modalSheetDialog"
    property var fields: ({})
    implicitWidth: Math.max(appBar.implicitWidth, body.implicitWidth, 300)
    implicitHeight: appBar.implicitHeight + body.implicitHeight + bottomBar.implicitHeight
    focus: true
    Keys.onEscapePressed: DialogHost.popRoute(host)

    function load(loader, view) {
        if (view && view.component) loader.setSource(view.component, view.properties || {})
    }
    Component.onCompleted: {
        fields = DialogHost.routeOf(host).fields || {}
        load(appBar, fields.appBar)
        load(body, fields.body)
        load(bottomBar, fields.bottomBar)
        host.forceActiveFocus()
    }

    Rectangle {
        anchors.fill: parent
        radius: 16
        color: host.fields.background !== undefined ? host.fields.background : Theme.tokens.colors.background02
    }
    Column {
        anchors.fill: parent
        Loader { id: appBar; objectName: "sheetAppBar"; width: parent.width }
        Loader { id: body; objectName: "sheetBody"; width: parent.width; height: Math.max(0, host.height - appBar.height - bottomBar.height); clip: true }
        Loader { id: bottomBar; objectName: "sheetBottomBar"; width: parent.width }
    }
}
