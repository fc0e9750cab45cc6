// The category settings placeholder: a centred title and nothing else; only its location reaches it.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Rectangle {
    objectName: "categoryNotificationSettingsPage"
    color: Theme.tokens.colors.background02
    SubtitleAppBar {
        width: parent.width
        title: Tr.cnCategoryTitle
        leading: Component { ConditionalBackButton { unchanged: true } }
    }
}
