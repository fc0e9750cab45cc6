// "Category Settings": the category's name. On the desktop the unsaved-changes bar saves or resets it; in a
// phone's browser "Save" does, and a row deletes the category. A refused rename keeps the old name and the bar.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.PowerForm
import Korvella.WebPc.Components
import Korvella.CreateChannel

Rectangle {
    id: page
    objectName: "categorySettingsPage"
    readonly property alias category: category
    readonly property alias formState: form.formState
    readonly property bool phone: FormRules.mobileBrowser
    property bool dirty: false
    // Set when embedded: the category, and no bar of its own.
    property string communityId: ""
    property string categoryId: ""
    property bool showBar: true
    readonly property bool valid: String(form.formState.values.name || "").length > 0
    implicitWidth: 520
    implicitHeight: 640
    color: Theme.tokens.colors.background01

    CategoryForm {
        id: category
        onRenamed: (ok) => {
            if (!ok) return
            form.formState.save()
            page.dirty = false
            if (page.phone) DialogHost.popRoute(page)
        }
        onRemoved: DialogHost.popRoute(page)
    }

    Component.onCompleted: if (categoryId !== "") category.open(communityId, categoryId)

    PageBar {
        id: bar
        visible: page.showBar
        height: page.showBar ? implicitHeight : 0
        title: Tr.cmgCategorySettings
        formState: form.formState
        actionText: page.phone ? Tr.cmgSave : ""
        actionEnabled: page.valid && !category.busy
        onAction: category.rename(form.formState.values.name)
    }
    Text {
        objectName: "categoryMissing"
        visible: !category.found
        anchors.centerIn: parent
        text: Tr.cmgNotFound
        font { family: Theme.controls.fontFamily; pixelSize: 14 }
        color: Theme.tokens.colors.text03
    }
    PowerForm {
        id: form
        visible: category.found
        anchors { top: bar.bottom; left: parent.left; right: parent.right; leftMargin: 16; rightMargin: 16 }
        initValue: ({ name: category.storedName })
        Connections {
            target: form.formState
            function onDataChanged(changed) { page.dirty = changed }
        }
        Column {
            width: parent.width
            spacing: 8
            FormSection {
                width: parent.width
                title: Tr.cmgCategoryName
                decorated: false
                InputField {
                    objectName: "categoryNameField"
                    name: "name"
                    hintText: Tr.cmgCategoryHint
                    maxLength: page.phone ? undefined : 100
                    validator: (v) => v === undefined || v === null || String(v).length === 0 ? Tr.cmgCategoryHint : null
                }
            }
            FormSection {
                visible: page.phone
                width: parent.width
                ListItem {
                    objectName: "deleteCategoryRow"
                    title: Tr.cmgDeleteCategory
                    titleItem: Component {
                        Text {
                            text: Tr.cmgDeleteCategory
                            font { family: Theme.controls.fontFamily; pixelSize: 16 }
                            color: Theme.tokens.colors.schemesError
                        }
                    }
                    tapHandler: () => DialogHost.showDeleteChannelDialog(category.storedName, () => category.remove())
                }
            }
            Item { width: 1; height: 16; visible: !page.phone }
            Image {
                objectName: "categoryIllustration"
                visible: !page.phone
                anchors.horizontalCenter: parent.horizontalCenter
                sourceSize.width: 320
                source: "qrc:/qt-project.org/imports/Korvella/CreateChannel/assets/Image_settings_"
                        + (Theme.dark ? "dark" : "light") + ".svg"
            }
        }
    }
    BottomPanel {
        objectName: "categoryBottomPanel"
        leftInset: 16
        rightInset: 16
        hasChanges: !page.phone && page.dirty && page.valid
        cancelAction: function() { form.formState.reset(); page.dirty = false }
        saveAction: category.busy ? null : function() { category.rename(form.formState.values.name) }
    }
}
