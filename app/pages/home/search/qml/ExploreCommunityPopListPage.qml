// The desktop community search field with the user's earlier searches under it while it has the focus.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Home.Search

Item {
    id: root
    objectName: "explorePopList"
    implicitHeight: field.height

    CommunityExploreHistory { id: history }
    // Whether the list may show: from focus until 300 ms after it goes, so a click on an entry lands first.
    property bool open_: false
    property var filtered: history.history
    readonly property alias text: input.text

    function refilter() { filtered = history.filtered(input.text) }
    function submit() {
        // Blanks alone search nothing: no results page for an empty keyword.
        const keyword = input.text.trim()
        if (keyword.length === 0) return
        history.setHistory(keyword)
        history.jumpToResultPage(keyword)
    }
    function pick(entry) {
        input.text = entry
        refilter()
        history.jumpToResultPage(entry)
    }
    function remove(entry) {
        history.deleteHistory(entry)
        refilter()
        input.forceActiveFocus()
    }

    Connections { target: history; function onHistoryChanged() { root.refilter() } }
    Timer { id: hideTimer; interval: 300; onTriggered: root.open_ = false }

    Rectangle {
        id: field
        width: parent.width
        height: input.implicitHeight + 28
        radius: 8
        color: Theme.tokens.colors.fill01
        border.width: input.activeFocus ? 1 : 0
        border.color: Theme.tokens.colors.primary02
        TextInput {
            id: input
            objectName: "exploreSearchInput"
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; leftMargin: 20; rightMargin: 20 }
            clip: true
            font.family: Theme.controls.fontFamily
            font.pixelSize: 14
            color: Theme.tokens.colors.text01
            selectByMouse: true
            onTextChanged: root.refilter()
            onAccepted: root.submit()
            onActiveFocusChanged: {
                hideTimer.stop()
                if (activeFocus) root.open_ = true
                else hideTimer.restart()
            }
            Text {
                anchors.fill: parent
                verticalAlignment: Text.AlignVCenter
                visible: input.text.length === 0
                text: Tr.exploreDiscoverMore
                elide: Text.ElideRight
                font: input.font
                color: Theme.tokens.colors.text04
            }
        }
        TapHandler { onTapped: input.forceActiveFocus() }
    }

    Item {
        id: popup
        objectName: "explorePopup"
        visible: root.open_ && root.filtered.length > 0
        y: field.height + 4
        z: 10
        width: field.width
        height: Math.min(276, entries.contentHeight + 8)
        Rectangle {
            anchors { fill: parent; topMargin: 4; leftMargin: -2; rightMargin: -2; bottomMargin: -4 }
            radius: 18
            color: "#000000"
            opacity: 0.04
        }
        Rectangle {
            anchors.fill: parent
            radius: 16
            color: Theme.tokens.colors.fill04
            border.width: 1
            border.color: Theme.tokens.colors.line06
        }
        ListView {
            id: entries
            anchors { fill: parent; topMargin: 4; bottomMargin: 4 }
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: root.filtered
            delegate: Rectangle {
                id: entry
                required property string modelData
                required property int index
                objectName: "exploreHistoryEntry_" + index
                width: entries.width
                height: Math.max(36, label.implicitHeight + 16)
                color: hover.hovered ? Theme.tokens.colors.fill03 : "transparent"
                HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
                TapHandler { onTapped: root.pick(entry.modelData) }
                KvlIcon {
                    id: clock
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    codePoint: 0xF298
                    size: 20
                    color: Theme.tokens.colors.icon03
                }
                Text {
                    id: label
                    anchors { left: clock.right; leftMargin: 8; right: remove.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                    text: entry.modelData
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 14
                    color: Theme.tokens.colors.text02
                }
                KvlIcon {
                    id: remove
                    objectName: "exploreHistoryDelete"
                    anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                    visible: hover.hovered
                    codePoint: 0xF1A6
                    size: 16
                    color: Theme.tokens.colors.icon03
                    TapHandler { onTapped: root.remove(entry.modelData) }
                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                }
            }
        }
    }
}
