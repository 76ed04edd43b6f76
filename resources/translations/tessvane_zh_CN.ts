<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>ColorComboBox</name>
    <message>
        <source>More Colors...</source>
        <translation>其他颜色...</translation>
    </message>
</context>
<context>
    <name>DDVue</name>
    <message>
        <source>%1: there is not enough memory to read the drawing.</source>
        <translation>%1: 内存不足，无法读取图纸。</translation>
    </message>
    <message>
        <source>%1: there is not enough memory to draw the drawing.</source>
        <translation>%1: 内存不足，无法绘制图纸。</translation>
    </message>
</context>
<context>
    <name>FileOperations</name>
    <message>
        <source> (copy)</source>
        <translation> (副本)</translation>
    </message>
    <message>
        <source> (copy %1)</source>
        <translation> (副本 %1)</translation>
    </message>
    <message>
        <source>These items could not be pasted:</source>
        <translation>以下项目无法粘贴：</translation>
    </message>
    <message>
        <source>These items could not be moved to the trash:</source>
        <translation>以下项目无法移到回收站：</translation>
    </message>
    <message>
        <source>These items could not be deleted:</source>
        <translation>以下项目无法删除：</translation>
    </message>
    <message numerus="yes">
        <source>these %n items</source>
        <translation>
            <numerusform>这 %n 个项目</numerusform>
        </translation>
    </message>
    <message>
        <source>Move %1 to the trash?</source>
        <translation>要将 %1 移到回收站吗？</translation>
    </message>
    <message>
        <source>Permanently delete %1? This cannot be undone.</source>
        <translation>要永久删除 %1 吗？此操作无法撤销。</translation>
    </message>
    <message>
        <source>%1 already exists here. Replace it?</source>
        <translation>此处已有 %1。要替换它吗？</translation>
    </message>
</context>
<context>
    <name>FolderModel</name>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>%1 File</source>
        <translation>%1 文件</translation>
    </message>
    <message>
        <source>Computer</source>
        <translation>计算机</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>主文件夹</translation>
    </message>
    <message>
        <source>File System</source>
        <translation>文件系统</translation>
    </message>
</context>
<context>
    <name>OpenWithDialog</name>
    <message>
        <source>Show all applications</source>
        <translation>显示所有应用程序</translation>
    </message>
    <message>
        <source>Open With</source>
        <translation>打开方式</translation>
    </message>
    <message>
        <source>Choose the application to open &quot;%1&quot; (%2):</source>
        <translation>选择用来打开“%1”（%2）的应用程序：</translation>
    </message>
    <message>
        <source>Search applications</source>
        <translation>搜索应用程序</translation>
    </message>
    <message>
        <source>%1 could not be started.</source>
        <translation>无法启动 %1。</translation>
    </message>
</context>
<context>
    <name>SaveViewPicture</name>
    <message>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation>无法写入“%1”：%2</translation>
    </message>
</context>
<context>
    <name>ShellItemModel</name>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>大小</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>修改日期</translation>
    </message>
</context>
<context>
    <name>ShellList</name>
    <message>
        <source>This folder cannot be opened:</source>
        <translation>无法打开此文件夹：</translation>
    </message>
</context>
<context>
    <name>TFrmCAD</name>
    <message>
        <source>Information</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>The home page cannot be opened: there is no web browser or other program to open it with.
%1</source>
        <translation>无法打开主页：没有可以打开它的网页浏览器或其他程序。
%1</translation>
    </message>
    <message>
        <source>Only DWG and DXF drawings are opened.</source>
        <translation>只能打开 DWG 和 DXF 图纸。</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was not saved: pictures are saved as BMP (.bmp) or JPEG (.jpg) files.</source>
        <translation>“%1”未保存：图片只能保存为 BMP 位图文件（.bmp）或 JPEG 图像（.jpg）。</translation>
    </message>
</context>
</TS>
