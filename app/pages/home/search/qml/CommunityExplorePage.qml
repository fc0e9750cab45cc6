// The explore results. Desktop, at "/community/explore/result": a header with the keyword, then the public
// communities found, in a grid centred on wide screens, loading the next page near the end. A mobile browser
// gets the search bar, the history and rows instead.
import QtQuick
import QtQuick.Window
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Home.Search

Rectangle {
    id: page
    objectName: "exploreResultsPage"
    color: Theme.tokens.colors.background01
    // Tests and the window give the screen width; the grid pads by it.
    property real screenWidth: Window.window ? Window.window.width : width
    readonly property real sidePadding: results.sidePadding(screenWidth)
    property alias results: results
    property bool mobileBrowser: DialogHost.mobileBrowser

    CommunityExploreResults {
        id: results
        highlightColor: Theme.tokens.colors.primary02
    }
    Component.onCompleted: if (!mobileBrowser) results.searchSelected()

    Loader {
        objectName: "mobileExploreLoader"
        anchors.fill: parent
        z: 1
        active: page.mobileBrowser
        sourceComponent: MobileCommunityExploreDelegate { results: page.results }
    }

    Row {
        id: header
        visible: !page.mobileBrowser
        height: 56
        x: 16
        spacing: 8
        AppIconButton {
            objectName: "exploreBack"
            anchors.verticalCenter: parent.verticalCenter
            glyph: 0xF104
            tapHandler: function() { results.back() }
        }
        Text {
            objectName: "exploreTitle"
            anchors.verticalCenter: parent.verticalCenter
            width: page.width - 96
            text: Tr.exploreSearchResultsFor(results.keyword)
            font { family: Theme.controls.fontFamily; pixelSize: 18; weight: Font.DemiBold }
            color: Theme.tokens.colors.text01
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
    Rectangle {
        id: divider
        anchors { top: header.bottom; left: parent.left; right: parent.right }
        height: 1
        color: Theme.tokens.colors.border01
    }

    Item {
        visible: !page.mobileBrowser
        anchors { top: divider.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        LoadingIndicator {
            objectName: "exploreLoading"
            anchors.centerIn: parent
            visible: results.loading && results.count === 0 && results.keyword.length > 0
        }
        EmptyView {
            objectName: "exploreEmpty"
            anchors.centerIn: parent
            visible: !results.loading && results.count === 0 && results.keyword.length > 0
            text: Tr.exploreNoCommunity
        }
        GridView {
            id: grid
            objectName: "exploreGrid"
            anchors { fill: parent; leftMargin: page.sidePadding; rightMargin: page.sidePadding }
            topMargin: 24
            bottomMargin: 24
            clip: true
            visible: results.count > 0
            readonly property int columns: Math.max(1, Math.ceil((width + 24) / (400 + 24)))
            cellWidth: width / columns
            cellHeight: 300 + 24
            // A phone's browser shows its own list over the same results.
            model: page.mobileBrowser ? null : results
            onAtYEndChanged: if (atYEnd && results.hasMore) results.loadMore()
            delegate: Item {
                required property int index
                required property string communityId
                required property string name
                required property string richName
                required property string richDescription
                required property string icon
                required property string banner
                required property string members
                required property bool joined
                width: grid.cellWidth
                height: grid.cellHeight
                DesktopCommunityExploreCard {
                    x: 12
                    width: parent.width - 24
                    height: 300
                    communityId: parent.communityId
                    name: parent.name
                    richName: parent.richName
                    richDescription: parent.richDescription
                    icon: parent.icon
                    banner: parent.banner
                    members: parent.members
                    joined: parent.joined
                    onTapped: results.open(parent.index)
                    onJoinRequested: results.join(parent.index)
                }
            }
        }
    }
}
