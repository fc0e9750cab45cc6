// A circle notification: the people concerned, the author's name, the text and time the list gives, and the
// post's cover. A tap reports the message first, then opens what the link points to.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.Home.Search

Item {
    id: card
    objectName: "circleCard"
    property string messageId
    property alias link: link
    property string authorName
    property string content
    property string time
    property bool desktopLayout: true
    property bool communityJoined: false
    // Off: only reports where the tap leads, for hosts that open it themselves.
    property bool navigate: true
    signal tapped(string messageId)

    CircleNotificationCard { id: link }

    visible: link.valid
    implicitWidth: 480
    implicitHeight: link.valid ? Math.max(texts.implicitHeight, cover.visible ? cover.height : 0, 36) : 0

    TapHandler {
        onTapped: {
            card.tapped(card.messageId)
            link.tap(card.desktopLayout, card.communityJoined, card.navigate)
        }
    }

    AvatarsWidget {
        id: faces
        avatars: link.avatars
        size: card.desktopLayout ? 36 : 32
    }
    Column {
        id: texts
        anchors { left: faces.right; leftMargin: 12; right: cover.visible ? cover.left : parent.right; rightMargin: cover.visible ? 10 : 0 }
        spacing: card.desktopLayout ? 10 : 4
        Text {
            text: card.authorName
            font { family: Theme.controls.fontFamily; pixelSize: card.desktopLayout ? 16 : 14; weight: Font.DemiBold }
            color: Theme.tokens.colors.text01
        }
        Text {
            width: parent.width
            text: card.content
            wrapMode: Text.Wrap
            font { family: Theme.controls.fontFamily; pixelSize: 14 }
            color: Theme.tokens.colors.text02
        }
        Text {
            text: card.time
            font { family: Theme.controls.fontFamily; pixelSize: 12 }
            color: Theme.tokens.colors.text03
        }
    }
    AppImage {
        id: cover
        objectName: "circleCover"
        anchors.right: parent.right
        visible: link.coverUrl.length > 0
        width: card.desktopLayout ? 80 : 56
        height: width
        url: link.coverUrl
    }
}
