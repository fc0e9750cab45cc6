// The two local caches and their sizes: downloaded pictures and videos, and the stored chat messages.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Settings

SettingsScaffold {
    id: page
    objectName: "clearCachePage"
    title: Tr.apsClearCache

    ClearCacheModel { id: caches }
    Component.onCompleted: {
        caches.measure(ClearCacheModel.Messages)
        caches.measure(ClearCacheModel.Files)
    }

    function ask(cache) {
        const result = DialogHost.showConfirmationDialog({ subtitle: Tr.apsCleanupTakesTime, barrierDismissible: true })
        result.finished.connect(() => { if (result.hasValue && result.value === true) caches.clear(cache) })
        return result
    }

    component CacheRow: ListItem {
        id: row
        property int cache: 0
        property real bytes: 0
        width: parent ? parent.width : 0
        trailing: Component {
            AppFilledButton {
                objectName: "clearButton"
                label: Tr.apsClear
                size: ButtonStyle.ButtonSize.Medium
                pressHandler: row.bytes >= 1 ? () => page.ask(row.cache) : null
            }
        }
    }

    FormSection {
        width: parent.width
        title: Tr.apsImagesAndVideoCache
        CacheRow { objectName: "fileCacheRow"; cache: ClearCacheModel.Files; bytes: caches.fileBytes; title: caches.fileText }
    }
    Column {
        width: parent.width
        spacing: 8
        FormSection {
            width: parent.width
            title: Tr.apsChatMessageCache
            CacheRow {
                objectName: "messageCacheRow"
                cache: ClearCacheModel.Messages
                bytes: caches.messageBytes
                title: caches.messageText
            }
        }
        Text {
            width: parent.width
            text: Tr.apsCacheNote
            wrapMode: Text.Wrap
            font.family: Theme.controls.fontFamily
            font.pixelSize: 12
            color: Theme.tokens.colors.text04
        }
    }
}
