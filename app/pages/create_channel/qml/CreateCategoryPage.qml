// "Create Category": a name, then "Create" makes a public category after the community's last one.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.PowerForm
import Korvella.CreateChannel

Rectangle {
    id: page
    objectName: "createCategoryPage"
    readonly property alias category: category
    property string name: ""
    implicitWidth: 420
    implicitHeight: 264
    radius: 12
    color: Theme.tokens.colors.background01

    CategoryForm {
        id: category
        onCreated: (id) => DialogHost.popRoute(page, id)
    }

    Text {
        id: title
        x: 24; y: 20
        text: Tr.cmgCreateCategory
        font { family: Theme.controls.fontFamily; pixelSize: 18; weight: Font.DemiBold }
        color: Theme.tokens.colors.text01
    }
    AppIconButton {
        objectName: "createCategoryClose"
        anchors { right: parent.right; rightMargin: 16; verticalCenter: title.verticalCenter }
        glyph: 0xF1A6
        iconSize: 20
        tapHandler: () => DialogHost.popRoute(page)
    }
    PowerForm {
        id: form
        anchors { top: title.bottom; topMargin: 20; left: parent.left; right: parent.right; leftMargin: 24; rightMargin: 24 }
        initValue: ({ name: "" })
        Column {
            width: parent.width
            spacing: 8
            Text {
                text: Tr.cmgCategoryName
                font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.DemiBold }
                color: Theme.tokens.colors.text02
            }
            InputField {
                objectName: "categoryNameField"
                width: parent.width
                name: "name"
                hintText: Tr.cmgCategoryHint
                autofocus: true
                validator: (v) => v === undefined || v === null || String(v).length === 0 ? Tr.cmgCategoryHint : null
                onChanged: (text) => page.name = text
            }
        }
    }
    Row {
        anchors { bottom: parent.bottom; bottomMargin: 20; horizontalCenter: parent.horizontalCenter }
        spacing: 12
        AppOutlinedButton {
            objectName: "createCategoryCancel"
            width: (page.width - 60) / 2
            label: Tr.cmgCancel
            pressHandler: () => DialogHost.popRoute(page)
        }
        AppFilledButton {
            objectName: "createCategorySubmit"
            width: (page.width - 60) / 2
            label: Tr.cmgCreate
            enabled: page.name.length > 0 && !category.busy
            pressHandler: () => category.create(page.name)
        }
    }
}
