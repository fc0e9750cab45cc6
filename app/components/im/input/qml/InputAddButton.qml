// The "+" at the start of the composer: a small popover whose "File" row opens the system file dialog for
// several files of any type, offered in the files-send dialog, and whose "Command" row opens the community's
// app list above the button. Without either right there is no button, only an 8 px gap.
import QtQuick
import QtQuick.Templates as T
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Im.Input

Item {
    id: root
    objectName: "inputAddButton"
    property string channelId: ""
    readonly property alias controller: attach
    readonly property alias dialog: host.dialog
    readonly property bool shown: attach.attachAllowed || apps.allowed
    // Built on first use, like the file picker, and then kept.
    readonly property var appList: madeAppList
    readonly property var mobileAppList: madeMobileAppList
    property var madeAppList: null
    property var madeMobileAppList: null
    property var madePicker: null
    readonly property Item overlay: T.Overlay.overlay
    // A row was pressed: the composer drops its focus.
    signal picking()

    // The app lists and the command sheets are made by URL when first shown, so that the composer does not load
    // their types with it.
    function madeOverOverlay(file) {
        const list = Qt.createComponent(Qt.resolvedUrl(file))
                       .createObject(root, { parent: root.overlay, channelId: root.channelId })
        list.parent = Qt.binding(() => root.overlay)
        list.channelId = Qt.binding(() => root.channelId)
        return list
    }
    // The app list stands over the button, 1 px to its left; nothing before the button has a size.
    function openAppList() {
        if (DialogHost.mobileBrowser) {
            if (!overlay) return
            if (!madeMobileAppList) madeMobileAppList = madeOverOverlay("MobileAppListDialog.qml")
            madeMobileAppList.open()
            return
        }
        if (!overlay || trigger.width <= 0) return
        const r = trigger.mapToItem(overlay, 0, 0, trigger.width, trigger.height)
        if (!madeAppList) madeAppList = madeOverOverlay("AppListDialog.qml")
        madeAppList.anchorRect = Qt.rect(r.x - 1, r.y, r.width, r.height)
        madeAppList.open()
    }

    component AddRow: Rectangle {
        id: row
        property string label: ""
        property url icon: ""
        signal chosen()
        width: parent.width
        height: visible ? 40 : 0
        radius: 8
        color: rowTap.pressed ? Theme.tokens.colors.fill12
               : rowHover.hovered ? Theme.tokens.colors.fill03 : "transparent"
        Row {
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            Image {
                anchors.verticalCenter: parent.verticalCenter
                width: 20
                height: 20
                sourceSize: Qt.size(40, 40)
                source: row.icon
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: row.label
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: Theme.tokens.colors.text01
            }
        }
        HoverHandler { id: rowHover; cursorShape: Qt.PointingHandCursor }
        TapHandler {
            id: rowTap
            onTapped: row.chosen()
        }
    }

    implicitWidth: shown ? 28 : 8
    implicitHeight: 28

    ImAttachController {
        id: attach
        channelId: root.channelId
        onPickerRequested: (isMedia) => {
            if (!root.madePicker)
                root.madePicker = Qt.createComponent(Qt.resolvedUrl("ImFilePicker.qml"))
                                    .createObject(root, { controller: attach })
            root.madePicker.open()
        }
    }

    // The small menu: its popover is made at the first opening and then kept.
    property bool menuOpen: false
    Loader {
        id: pop
        property bool built: false
        width: 28
        height: 28
        visible: root.shown
        active: built || root.menuOpen
        onLoaded: built = true
        sourceComponent: Popover {
            position: 1
            offset: 6
            isOpen: root.menuOpen
            onOpenChanged: (v) => root.menuOpen = v
            popup: addMenu
        }
    }
    Component {
        id: addMenu
        KvlShadowBox {
            implicitWidth: 170
            implicitHeight: rows.implicitHeight + 4
            radius: 12
            color: Theme.tokens.colors.background01
            Column {
                id: rows
                x: 4
                y: 2
                width: 162
                AddRow {
                    objectName: "inputAddFile"
                    visible: attach.attachAllowed
                    label: Tr.inputAddFile
                    icon: "qrc:/qt-project.org/imports/Korvella/Im/Input/input_file.svg"
                    onChosen: { root.picking(); root.menuOpen = false; attach.pick(false) }
                }
                AddRow {
                    objectName: "inputAddCommand"
                    visible: apps.allowed
                    label: Tr.inputAddCommand
                    icon: "qrc:/qt-project.org/imports/Korvella/Im/Input/input_command.svg"
                    onChosen: { root.picking(); root.menuOpen = false; root.openAppList() }
                }
            }
        }
    }
    Rectangle {
        id: trigger
        objectName: "inputAddTrigger"
        visible: root.shown
        width: 28
        height: 28
        radius: 6
        color: triggerHover.hovered || root.menuOpen ? Theme.tokens.colors.fill03 : "transparent"
        Image {
            anchors.centerIn: parent
            width: 20
            height: 20
            sourceSize: Qt.size(40, 40)
            source: "qrc:/qt-project.org/imports/Korvella/Im/Input/input_add.svg"
        }
        HoverHandler { id: triggerHover; cursorShape: Qt.PointingHandCursor }
        TapHandler { onTapped: root.menuOpen = !root.menuOpen }
    }

    AppListModel {
        id: apps
        channelId: root.channelId
    }

    // A command's send sheet, shown by the first host that sees the request.
    CommandSheetRequests {
        onRequested: (sheet) => {
            if (sheet.claimed || !root.overlay) return
            sheet.claimed = true
            const form = DialogHost.mobileBrowser ? "MobileCommandSendSheet.qml" : "CommandSendSheet.qml"
            const view = Qt.createComponent(Qt.resolvedUrl(form)).createObject(root.overlay, { model: sheet })
            sheet.attach(view)
            view.open()
        }
    }
    FilesSendHost {
        id: host
        controller: attach
    }
}
