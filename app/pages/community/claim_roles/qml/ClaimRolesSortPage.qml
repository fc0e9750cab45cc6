// "Question ranking": the questions as cards dragged into a new order; "Save" only after a real move.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.ClaimRoles

Rectangle {
    id: page
    objectName: "claimRolesSortPage"
    color: Theme.tokens.colors.background03
    // A phone's browser shows it as a page: an app bar with "Save", and a back that asks after a move.
    readonly property bool asPage: DialogHost.mobileBrowser
    radius: asPage ? 0 : 12
    readonly property alias sorter: sorter
    implicitWidth: 820
    implicitHeight: 600

    ClaimRolesSortModel { id: sorter; onCloseRequested: DialogHost.popRoute(page) }
    Component.onCompleted: {
        sorter.openRoute()
        if (asPage) forceActiveFocus()
    }
    focus: asPage
    Keys.enabled: asPage
    Keys.onBackPressed: (event) => { event.accepted = true; page.leave() }
    Keys.onEscapePressed: (event) => { event.accepted = true; page.leave() }

    // Closes the page once the question above it was confirmed (it closes itself first, so the page is on top).
    function closeAfter(result) {
        result.finished.connect(function() { if (result.hasValue && result.value === true) DialogHost.popRoute(page) })
    }
    function leave() {
        if (!sorter.moved) {
            DialogHost.popRoute(page)
            return
        }
        // The confirmation dialog: the phone's confirmation sheet screen is not built yet.
        page.closeAfter(DialogHost.showConfirmationDialog({ subtitle: Tr.crUnsavedExit, okText: Tr.crConfirm,
                                                            dangerous: true, showCancel: true, barrierDismissible: true }))
    }

    SubtitleAppBar {
        id: bar
        objectName: "sortAppBar"
        visible: page.asPage
        width: parent.width
        height: page.asPage ? implicitHeight : 0
        title: Tr.crQuestionRanking
        backgroundColor: "transparent"
        leading: Component { AppIconButton {
            objectName: "sortBack"
            glyph: 0xF104
            iconSize: 24
            tapHandler: () => page.leave()
        } }
        actions: [AppBarAction { custom: Component { AppTextButton {
            objectName: "sortSavePage"
            label: Tr.crSave
            enabled: sorter.moved && !sorter.saving
            pressHandler: () => sorter.save()
        } } }]
    }

    Text {
        id: heading
        visible: !page.asPage
        x: 24
        y: 20
        text: Tr.crQuestionRanking
        font { family: Theme.controls.fontFamily; pixelSize: 18; weight: Font.DemiBold }
        color: Theme.tokens.colors.text01
    }
    AppIconButton {
        objectName: "sortClose"
        visible: !page.asPage
        anchors { right: parent.right; rightMargin: 16; verticalCenter: heading.verticalCenter }
        glyph: 0xF1A6
        tapHandler: () => DialogHost.popRoute(page)
    }
    Rectangle { id: divider; visible: !page.asPage; anchors { left: parent.left; right: parent.right; top: heading.bottom; topMargin: 16 } height: 1; color: Theme.tokens.colors.line01 }
    ListView {
        id: list
        objectName: "sortList"
        anchors { left: parent.left; right: parent.right; top: page.asPage ? bar.bottom : divider.bottom
                  bottom: page.asPage ? parent.bottom : buttons.top; margins: page.asPage ? 16 : 24 }
        spacing: 16
        clip: true
        interactive: false
        model: sorter.questions
        delegate: Item {
            id: slot
            required property var modelData
            required property int index
            objectName: "sortCard_" + index
            width: list.width
            height: 72
            Rectangle {
                id: card
                width: slot.width
                height: slot.height
                radius: 8
                color: Theme.tokens.colors.background02
                scale: drag.active ? 1.03 : 1
                z: drag.active ? 2 : 0
                Drag.active: drag.active
                Column {
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 56
                    spacing: 4
                    Text {
                        text: slot.modelData.heading
                        font { family: Theme.controls.fontFamily; pixelSize: 13; weight: Font.DemiBold }
                        color: Theme.controls.schemePrimary
                    }
                    Text {
                        width: parent.width
                        maximumLineCount: 2
                        wrapMode: Text.Wrap
                        elide: Text.ElideRight
                        text: slot.modelData.title
                        font { family: Theme.controls.fontFamily; pixelSize: 14 }
                        color: Theme.tokens.colors.text01
                    }
                }
                // The drag handle of a phone's browser, where a long press starts the drag.
                KvlIcon {
                    objectName: "sortHandle"
                    visible: page.asPage
                    anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                    codePoint: 0xF27E
                    size: 20
                    color: Theme.tokens.colors.icon03
                }
                MouseArea {
                    id: drag
                    readonly property bool active: drag.drag.active
                    anchors.fill: parent
                    cursorShape: Qt.SizeVerCursor
                    // The desktop drags at once; a phone's browser after a long press.
                    property bool held: !page.asPage
                    drag.target: held ? card : null
                    drag.axis: Drag.YAxis
                    onPressAndHold: held = true
                    onCanceled: { held = !page.asPage; card.y = 0 }
                    onReleased: {
                        if (!held) return
                        held = !page.asPage
                        const to = Math.max(0, Math.min(list.count - 1, Math.round((slot.y + card.y) / (slot.height + list.spacing))))
                        card.y = 0
                        sorter.move(slot.index, to)
                    }
                }
            }
        }
    }
    Row {
        id: buttons
        visible: !page.asPage
        anchors { right: parent.right; bottom: parent.bottom; margins: 24 }
        spacing: 12
        AppOutlinedButton { objectName: "sortCancel"; label: Tr.crCancel; pressHandler: () => DialogHost.popRoute(page) }
        AppFilledButton {
            objectName: "sortSave"
            label: Tr.crSave
            enabled: sorter.moved && !sorter.saving
            loading: sorter.saving
            pressHandler: () => sorter.save()
        }
    }
}
