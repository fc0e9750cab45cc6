// The label after a bot uploader's name. In a file of its own, made only for such an uploader: the rows of people's
// stickers then never load the label's types, which a page's first paint would otherwise wait for.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: tag
    // The service's own bot, or another bot (official or not).
    property bool reserved: false
    property bool official: false
    implicitWidth: reserved ? fixed.implicitWidth : app.implicitWidth
    implicitHeight: 20

    AppTag {
        id: app
        visible: !tag.reserved
        isOfficial: tag.official
    }
    Tag {
        id: fixed
        visible: tag.reserved
        text: "APP"
        textColor: Theme.tokens.colors.primary02
        backgroundColor: "#3338C585"
    }
}
