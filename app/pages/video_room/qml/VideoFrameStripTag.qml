// The tag after a strip's name: the service's own, or a bot's.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: tag
    property bool reserved: false
    property bool isOfficial: false
    width: shown.width
    height: shown.height
    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
    Loader {
        id: shown
        sourceComponent: tag.reserved ? reservedTag : appTag
    }
    Component {
        id: appTag
        AppTag { isOfficial: tag.isOfficial }
    }
    Component {
        id: reservedTag
        Tag { text: "APP"; textColor: Theme.tokens.colors.primary02; backgroundColor: "#3338C585" }
    }
}
