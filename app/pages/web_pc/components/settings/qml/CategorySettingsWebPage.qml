// "Category information": the category's name form in the desktop frame; its own bar saves it.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.CreateChannel

Item {
    id: page
    objectName: "categorySettingsWebPage"
    property var dialogModel: null
    readonly property Flickable primaryScroll: null
    readonly property Item form: loader.item

    WebPageHeading {
        id: heading
        text: Tr.wpsCategoryInformation
    }
    Loader {
        id: loader
        active: !!page.dialogModel && page.dialogModel.channelId !== ""
        // The form's own 16-pixel inset lines its field up with the heading.
        x: heading.x - 16
        width: Math.min(page.width - x - 16, 796)
        anchors { top: heading.bottom; topMargin: 32; bottom: parent.bottom }
        sourceComponent: CategorySettingsPage {
            communityId: page.dialogModel.communityId
            categoryId: page.dialogModel.channelId
            showBar: false
            color: "transparent"
        }
    }
}
