// The conversation search list: history and recommendations while nothing is typed, matches otherwise.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Home.Search

Item {
    id: view
    objectName: "dmSearchContent"
    property alias searchText: model.searchText
    property alias model: model
    // 0 in the desktop pop-up, 16 on the search page.
    property real horizontalInset: 0
    signal opened()

    DmSearchContent {
        id: model
        onOpened: view.opened()
    }

    EmptyView {
        objectName: "dmSearchEmpty"
        width: parent.width
        height: 320
        illustration: model.noRecords ? "EmptyGray" : "Search"
        visible: model.noRecords || model.noResults
        text: model.noRecords ? Tr.dmSearchNoRecords : Tr.dmSearchNoResults
    }

    ListView {
        id: list
        objectName: "dmSearchList"
        anchors { fill: parent; leftMargin: view.horizontalInset; rightMargin: view.horizontalInset }
        clip: true
        visible: model.count > 0
        model: model
        section.property: "section"
        section.delegate: Text {
            required property string section
            visible: section.length > 0
            height: section.length > 0 ? 32 : 0
            verticalAlignment: Text.AlignVCenter
            text: section === "history" ? Tr.dmSearchHistory : section === "recommend" ? Tr.dmSearchRecommend : ""
            font { family: Theme.controls.fontFamily; pixelSize: 12; weight: Font.DemiBold }
            color: Theme.tokens.colors.text03
        }
        delegate: Rectangle {
            id: row
            required property int index
            required property string channelId
            required property string name
            required property string avatar
            required property bool group
            required property bool deletable
            objectName: "dmSearchItem_" + channelId
            width: ListView.view.width
            height: 52
            color: hover.hovered ? Theme.tokens.colors.fill01 : "transparent"
            radius: 8
            HoverHandler { id: hover }
            // The press is this row's alone: the pop-up lies over the conversation pane, whose rows would take the
            // same tap.
            TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: model.open(row.index) }
            Avatar {
                id: face
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                size: 32
                url: row.avatar
            }
            Text {
                anchors { left: face.right; leftMargin: 12; right: close.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                text: row.name
                font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.Medium }
                color: Theme.tokens.colors.text01
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            AppTranslucentIconButton {
                id: close
                objectName: "dmSearchDelete"
                anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                visible: row.deletable
                glyph: 0xF129
                pressHandler: function() { model.deleteHistory(row.index) }
            }
        }
    }
}
