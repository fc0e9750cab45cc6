// The desktop landing page for finding communities: a header, two illustrations, the slogan and the search field.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Home.Search

Rectangle {
    id: page
    objectName: "desktopExplorePage"
    color: Theme.tokens.colors.background01

    Text {
        id: title
        x: 24
        width: page.width - 48
        height: 54
        verticalAlignment: Text.AlignVCenter
        text: Tr.homeRailExploreCommunities
        elide: Text.ElideRight
        maximumLineCount: 1
        font { family: Theme.controls.fontFamily; pixelSize: 18; weight: Font.DemiBold }
        color: Theme.tokens.colors.text01
    }
    Rectangle {
        id: divider
        anchors { top: title.bottom; left: parent.left; right: parent.right }
        height: 1
        color: Theme.tokens.colors.border01
    }

    // The middle of a 1 : 3 : 1 split, at most 800 wide, with 24 on each side.
    Column {
        id: middle
        objectName: "exploreMiddle"
        anchors { top: divider.bottom; topMargin: 100; horizontalCenter: parent.horizontalCenter }
        width: Math.min(800, page.width * 3 / 5) - 48
        spacing: 0

        Image {
            objectName: "exploreIllustration"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, 360)
            height: width * 160 / 360
            sourceSize: Qt.size(720, 320)
            fillMode: Image.PreserveAspectFit
            source: "qrc:/qt-project.org/imports/Korvella/Home/Search/assets/svg/Explore_linear.svg"
        }
        Item { width: 1; height: 16 }
        // The word mark, in the theme's second text colour.
        Text {
            objectName: "exploreDiscover"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "DISCOVER"
            font { family: Theme.controls.fontFamily; pixelSize: 30; weight: Font.Bold; letterSpacing: 6 }
            color: Theme.tokens.colors.text02
        }
        Item { width: 1; height: 8 }
        Text {
            objectName: "exploreSlogan"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: Tr.exploreSlogan
            font { family: Theme.controls.fontFamily; pixelSize: 24 }
            color: Theme.tokens.colors.text03
        }
        Item { width: 1; height: 84 }
        ExploreCommunityPopListPage {
            width: parent.width
        }
    }
}
