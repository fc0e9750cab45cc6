// The public-community search of the mobile layout: the search bar, the searched keywords as chips while no
// search runs, and the results as rows with "view" or "Join".
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Home.Search

Rectangle {
    id: page
    objectName: "mobileExplore"
    color: Theme.tokens.colors.background02
    required property CommunityExploreResults results
    property alias history: history
    property bool editMode: false

    CommunityExploreHistory { id: history }

    function startSearch(keyword) {
        const k = keyword.trim()
        if (k.length > 0) {
            editMode = false
            history.setHistory(k)
        }
        results.search(k)
    }
    function pick(keyword) {
        bar.text = keyword
        startSearch(keyword)
    }

    ChannelSearchBar {
        id: bar
        width: parent.width
        hint: Tr.exploreDiscoverMore
        onSearch: (text) => page.startSearch(text)
        // Back to the history: the results go until the next search.
        onFocusChange: (hasFocus) => { if (hasFocus) page.results.search("") }
    }

    Column {
        id: historyBlock
        objectName: "exploreHistoryBlock"
        anchors { top: bar.bottom; left: parent.left; right: parent.right; margins: 16 }
        visible: page.results.keyword.length === 0
        spacing: 8
        Item {
            width: parent.width
            height: 32
            visible: history.history.length > 0
            Text {
                objectName: "exploreHistoryTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: Tr.exploreHistory
                font { family: Theme.controls.fontFamily; pixelSize: 16; weight: Font.DemiBold }
                color: Theme.tokens.colors.text01
            }
            Row {
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                spacing: 8
                AppOutlinedButton {
                    objectName: "exploreHistoryClear"
                    visible: page.editMode
                    label: Tr.exploreClear
                    size: ButtonStyle.ButtonSize.Small
                    pressHandler: function() { history.clearHistory() }
                }
                AppFilledButton {
                    objectName: "exploreHistoryFinish"
                    visible: page.editMode
                    label: Tr.exploreFinish
                    size: ButtonStyle.ButtonSize.Small
                    pressHandler: function() { page.editMode = false }
                }
                AppIconButton {
                    objectName: "exploreHistoryEdit"
                    visible: !page.editMode
                    glyph: 0xF177
                    iconSize: 16
                    tapHandler: function() { page.editMode = true }
                }
            }
        }
        // Lines beyond the box are cut off; the box keeps its place when the history empties.
        Item {
            width: parent.width
            height: 106
            clip: true
            Flow {
                width: parent.width
                spacing: 4
                Repeater {
                    model: history.history
                    delegate: Item {
                        required property string modelData
                        objectName: "exploreChip_" + modelData
                        width: Math.max(48, Math.min(chipText.implicitWidth + 28, historyBlock.width))
                        height: 40
                        Rectangle {
                            anchors { fill: parent; topMargin: 4; bottomMargin: 4; rightMargin: 4 }
                            radius: height / 2
                            color: "transparent"
                            border { width: 1; color: Theme.tokens.colors.border01 }
                            Text {
                                id: chipText
                                anchors { fill: parent; leftMargin: 12; rightMargin: 12 }
                                verticalAlignment: Text.AlignVCenter
                                horizontalAlignment: Text.AlignHCenter
                                text: modelData
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font { family: Theme.controls.fontFamily; pixelSize: 14 }
                                color: Theme.tokens.colors.text01
                            }
                            TapHandler { onTapped: page.pick(modelData) }
                        }
                        Rectangle {
                            objectName: "exploreChipDelete"
                            visible: page.editMode
                            anchors { right: parent.right; top: parent.top }
                            width: 14; height: 14; radius: 7
                            color: Theme.tokens.colors.icon03
                            Text { anchors.centerIn: parent; text: "\u00D7"; color: "white"; font.pixelSize: 11 }
                            TapHandler { onTapped: history.deleteHistory(modelData) }
                        }
                    }
                }
            }
        }
    }

    Item {
        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        visible: page.results.keyword.length > 0
        LoadingIndicator {
            anchors.centerIn: parent
            visible: page.results.loading && page.results.count === 0
        }
        EmptyView {
            objectName: "mobileExploreEmpty"
            anchors.centerIn: parent
            visible: !page.results.loading && page.results.count === 0
            text: Tr.exploreNoCommunity
        }
        Rectangle {
            anchors { fill: parent; margins: 16 }
            visible: page.results.count > 0
            radius: 12
            color: Theme.tokens.colors.background01
            clip: true
            ListView {
                id: rows
                objectName: "mobileExploreList"
                anchors.fill: parent
                model: page.results
                onAtYEndChanged: if (atYEnd && page.results.hasMore) page.results.loadMore()
                delegate: Item {
                    id: row
                    required property int index
                    required property string communityId
                    required property string description
                    required property string richName
                    required property string richDescription
                    required property string icon
                    required property string name
                    required property string members
                    required property bool joined
                    objectName: "mobileExploreRow_" + communityId
                    width: rows.width
                    height: Math.max(72, texts.implicitHeight + 24)
                    TapHandler { onTapped: page.results.open(row.index) }
                    CommunityIcon {
                        id: icon
                        x: 12
                        anchors.verticalCenter: parent.verticalCenter
                        icon: row.icon
                        name: row.name
                        size: 48
                        radius: 12
                    }
                    Column {
                        id: texts
                        anchors { left: icon.right; leftMargin: 12; right: action.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
                        spacing: 2
                        Text {
                            width: parent.width
                            text: row.richName
                            textFormat: Text.StyledText
                            elide: Text.ElideRight
                            font { family: Theme.controls.fontFamily; pixelSize: 16; weight: Font.DemiBold }
                            color: Theme.tokens.colors.text01
                        }
                        Text {
                            width: parent.width
                            visible: row.description.length > 0
                            text: row.richDescription
                            textFormat: Text.StyledText
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            font { family: Theme.controls.fontFamily; pixelSize: 13 }
                            color: Theme.tokens.colors.text02
                        }
                        Text {
                            text: row.members
                            font { family: Theme.controls.fontFamily; pixelSize: 12 }
                            color: Theme.tokens.colors.text03
                        }
                    }
                    Item {
                        id: action
                        anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                        width: row.joined ? viewButton.width : joinButton.width
                        height: 32
                        AppOutlinedButton {
                            id: viewButton
                            objectName: "mobileExploreView"
                            visible: row.joined
                            label: Tr.exploreView
                            size: ButtonStyle.ButtonSize.Small
                            pressHandler: function() { page.results.open(row.index) }
                        }
                        AppFilledButton {
                            id: joinButton
                            objectName: "mobileExploreJoin"
                            visible: !row.joined
                            label: Tr.join
                            size: ButtonStyle.ButtonSize.Small
                            pressHandler: function() { page.results.join(row.index) }
                        }
                    }
                }
            }
        }
    }
}
