// The desktop landing page for finding communities: a header, an illustration, the slogan and the search field.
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

    // The middle three fifths of the width, at most 800 wide, with 24 on each side.
    Column {
        id: middle
        objectName: "exploreMiddle"
        anchors { top: divider.bottom; topMargin: 100; horizontalCenter: parent.horizontalCenter }
        width: Math.min(800, page.width * 3 / 5) - 48
        spacing: 0

        // The illustration: a compass over soft discs.
        Item {
            width: parent.width
            height: 132
            Rectangle {
                anchors.centerIn: parent
                width: 132; height: 132; radius: 66
                color: Theme.tokens.colors.primary02
                opacity: 0.08
            }
            Rectangle {
                anchors.centerIn: parent
                width: 92; height: 92; radius: 46
                color: Theme.tokens.colors.primary02
                opacity: 0.16
                Rectangle {
                    anchors.centerIn: parent
                    width: 44; height: 44; radius: 22
                    color: "transparent"
                    border.width: 4
                    border.color: Theme.tokens.colors.primary02
                    Rectangle {
                        anchors.centerIn: parent
                        width: 14; height: 14
                        rotation: 45
                        color: Theme.tokens.colors.primary02
                    }
                }
            }
        }
        Item { width: 1; height: 24 }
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
